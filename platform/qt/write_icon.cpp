// Build tool: writes the application icon as an image file (PNG, or ICO for Windows builds).
#include "platform/qt/application_icon.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_icon OUTPUT.png|OUTPUT.ico\n");
        return EXIT_FAILURE;
    }
    // The application object lets the image writers of plugins (ICO) be found.
    QCoreApplication application(argc, argv);
    return platform::applicationIconImage().scaled(64, 64).save(QString::fromLocal8Bit(argv[1]))
               ? EXIT_SUCCESS
               : EXIT_FAILURE;
}
