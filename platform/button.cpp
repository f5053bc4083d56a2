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

bool Button::keyPressed(Key key)
{
    switch (key) {
    case Key::Enter:
        OnClick();
        return true;
    case Key::Right:
    case Key::Down:
        moveFocus(true);
        return true;
    case Key::Left:
    case Key::Up:
        moveFocus(false);
        return true;
    default:
        return Control::keyPressed(key);
    }
}

void Button::clicked()
{
    OnClick();
}

} // namespace platform
