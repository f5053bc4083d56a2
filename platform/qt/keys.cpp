// The layer's keys on Qt Widgets: one filter of the application's key presses hands each key
// the layer takes to it, from the nearest widget of ours that takes it, before Qt sees it.
#include "platform/qt/native.h"

#include <QApplication>
#include <QKeyEvent>

#include <optional>

namespace platform::qt {
namespace {

// The key pressed, if it is one the layer knows: Qt gives Shift+Tab as Backtab.
std::optional<Key> knownKey(int key)
{
    switch (key) {
    case Qt::Key_Tab: return Key::Tab;
    case Qt::Key_Backtab: return Key::BackTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    }
    return std::nullopt;
}

// The layer's key that a key press is, if any, by the layer's rule.
std::optional<Key> layerKey(const QKeyEvent& event)
{
    const auto pressed = knownKey(event.key());
    if (!pressed)
        return std::nullopt;
    const Qt::KeyboardModifiers held = event.modifiers();
    return backend::layerKey(*pressed, {.shift = held.testFlag(Qt::ShiftModifier),
                                        .control = held.testFlag(Qt::ControlModifier),
                                        .alt = held.testFlag(Qt::AltModifier),
                                        .logo = held.testFlag(Qt::MetaModifier)});
}

KeyTaker* keyTakerOf(const QWidget* widget)
{
    for (QObject* child : widget->children())
        if (auto* taker = dynamic_cast<KeyTaker*>(child))
            return taker;
    return nullptr;
}

// The nearest widget of ours that takes the key, from the one it was sent to up to its
// window; a box's or a menu's window is none of ours, and its keys are its own.
KeyTaker* takerOf(const QWidget* widget, Key key)
{
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        if (KeyTaker* taker = keyTakerOf(widget); taker && taker->keys.contains(key))
            return taker;
    return nullptr;
}

class KeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto key = layerKey(static_cast<const QKeyEvent&>(*event));
        KeyTaker* taker = key ? takerOf(static_cast<QWidget*>(watched), *key) : nullptr;
        if (!taker)
            return false;
        report([&] { taker->events.keyPressed(*key); });
        return true;
    }
};

} // namespace

KeyTaker::KeyTaker(QWidget* widget, backend::WindowEvents& events)
    : QObject(widget), events(events)
{
    // Once, for every window of the application, with the first one made.
    static const bool installed = (qApp->installEventFilter(new KeyFilter(qApp)), true);
    (void)installed;
}

} // namespace platform::qt
