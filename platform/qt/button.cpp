// The native window of a push button on Qt Widgets: a QPushButton that reports its clicks.
#include "platform/qt/native.h"

#include <QPushButton>

namespace platform {
namespace qt {
namespace {

using backend::WindowEvents;

class ButtonWidget : public Reporting<QPushButton> {
public:
    ButtonWidget(WindowEvents& events, const QString& caption, QWidget* parent)
        : Reporting(events, caption, parent)
    {
        connect(this, &QPushButton::clicked, [this] { report([this] { events_.clicked(); }); });
    }
};

} // namespace
} // namespace qt

namespace backend {

using namespace qt;

std::unique_ptr<NativeWindow> createButton(NativeWindow& parent, const Rect& bounds,
                                           const std::string& caption, const Font& font,
                                           WindowEvents& events)
{
    return placed<Window<NativeWindow>>(new ButtonWidget(events, toQt(caption), widgetOf(parent)),
                                        bounds, font, events);
}

} // namespace backend
} // namespace platform
