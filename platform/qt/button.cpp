// The native window of a push button on Qt Widgets: a QPushButton that leaves its arrow keys
// and Enter to the layer.
#include "platform/qt/native.h"

#include <QKeyEvent>
#include <QPushButton>

#include <optional>

namespace platform {
namespace qt {
namespace {

using backend::WindowEvents;

// The keys a focused button hands to the layer before Qt's own handling.
std::optional<Key> buttonKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    }
    return std::nullopt;
}

class ButtonWidget : public Reporting<QPushButton> {
public:
    ButtonWidget(WindowEvents& events, const QString& caption, QWidget* parent)
        : Reporting(events, caption, parent)
    {
        connect(this, &QPushButton::clicked, [this] { report([this] { events_.clicked(); }); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        bool taken = false;
        if (const auto key = buttonKey(event->key()))
            report([&] { taken = events_.keyPressed(*key); });
        if (!taken)
            QPushButton::keyPressEvent(event);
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
                                        bounds, font);
}

} // namespace backend
} // namespace platform
