// Push buttons: pressed by a click, Space or Enter; the arrow keys move on.
#include "platform/controls.h"

#include "platform/backend.h"

namespace platform {

Button::Button(Control& parent, std::string name, const Rect& bounds, const std::string& caption)
    : Control(parent, std::move(name), bounds), caption_(caption)
{
    attach(backend::createButton(backend::nativeOf(parent), shownBounds(), caption, shownFont(),
                                 *this));
}

// Space is the window's own: it presses the button as the toolkit shows a press.
KeySet Button::keysTaken() const
{
    return {Key::Enter, Key::Right, Key::Down, Key::Left, Key::Up};
}

void Button::keyPressed(Key key)
{
    switch (key) {
    case Key::Enter:
        press();
        break;
    case Key::Right:
    case Key::Down:
        moveFocus(true);
        break;
    case Key::Left:
    case Key::Up:
        moveFocus(false);
        break;
    default:
        break;
    }
}

void Button::clicked()
{
    press();
}

void Button::press()
{
    if (!blockedByBox())
        OnClick();
}

} // namespace platform
