// Build tool: writes the application icon as an image file: PNG (or ICO for Windows builds)
// at a size in pixels, or SVG, the icon's pixels as squares that scale to any size.
#include "platform/icon_pixels.h"
#include "platform/qt/application_icon.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool writeSvg(const QString& path)
{
    const std::string svg = platform::svgOf(platform::applicationIconPixels());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::fromStdString(svg)) >= 0;
}

// Made smaller, the icon's one-pixel lines are blended in rather than dropped; made larger,
// its pixels stay sharp.
bool writeImage(const QString& path, int size)
{
    const QImage icon = platform::applicationIconImage();
    const Qt::TransformationMode mode =
        size < icon.width() ? Qt::SmoothTransformation : Qt::FastTransformation;
    return icon.scaled(size, size, Qt::IgnoreAspectRatio, mode).save(path);
}

} // namespace

int main(int argc, char* argv[])
{
    const int size = argc == 3 ? std::atoi(argv[2]) : 64;
    if (argc < 2 || argc > 3 || size <= 0) {
        std::fprintf(stderr, "usage: write_icon OUTPUT.png|OUTPUT.ico [SIZE] | OUTPUT.svg\n");
        return EXIT_FAILURE;
    }
    // The application object lets the image writers of plugins (ICO) be found.
    QCoreApplication application(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const bool written = path.endsWith(QStringLiteral(".svg")) ? writeSvg(path)
                                                                 : writeImage(path, size);
    return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
