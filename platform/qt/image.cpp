// The native window of an image on Qt Widgets: a QLabel that shows a pixmap.
#include "platform/qt/native.h"

#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <cmath>

namespace platform {
namespace qt {
namespace {

class ImageWindow : public Window<backend::NativeImage> {
public:
    using Window::Window;

    // Where Qt scales the window, the picture is drawn one pixel on each device pixel, not
    // enlarged. The screen's ratio holds before the window first shows, as the widget's does
    // not.
    Size devicePixels() const override
    {
        const double ratio = devicePixelRatio();
        return {int(std::ceil(widget()->width() * ratio)),
                int(std::ceil(widget()->height() * ratio))};
    }

    void showPicture(const Picture& picture) override
    {
        const QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3,
                           QImage::Format_RGB888);
        QPixmap shown = QPixmap::fromImage(image);
        shown.setDevicePixelRatio(devicePixelRatio());
        static_cast<QLabel*>(widget())->setPixmap(shown);
    }

private:
    double devicePixelRatio() const { return widget()->screen()->devicePixelRatio(); }
};

} // namespace
} // namespace qt

namespace backend {

using namespace qt;

std::unique_ptr<NativeImage> createImage(NativeWindow& parent, const Rect& bounds,
                                         WindowEvents& events)
{
    auto* image = new QLabel(widgetOf(parent));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto native = std::make_unique<ImageWindow>(image, events);
    native->setBounds(bounds);
    return native;
}

} // namespace backend
} // namespace platform
