// Build tool: writes the application icon as an image file: PNG (or ICO for Windows builds)
// at a size in pixels, or SVG, the icon's pixels as squares that scale to any size.
#include "platform/icon_pixels.h"
#include "platform/qt/application_icon.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

// Each row's runs of one colour as one rectangle; a transparent pixel as none.
QString svgOf(const platform::IconPixels& pixels)
{
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                 "height=\"%2\" viewBox=\"0 0 %1 %2\" "
                                 "shape-rendering=\"crispEdges\">\n")
                      .arg(pixels.width)
                      .arg(pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* row = pixels.argb.data() + y * pixels.width;
        for (int x = 0; x < pixels.width;) {
            int end = x + 1;
            while (end < pixels.width && row[end] == row[x])
                ++end;
            if (row[x] >> 24)
                svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" "
                                      "fill=\"#%4\"/>\n")
                           .arg(x)
                           .arg(y)
                           .arg(end - x)
                           .arg(row[x] & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
            x = end;
        }
    }
    return svg + QStringLiteral("</svg>\n");
}

bool writeSvg(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
           && file.write(svgOf(platform::applicationIconPixels()).toUtf8()) >= 0;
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
