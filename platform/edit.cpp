// Edit fields: their text, and the characters typed into them.
#include "platform/controls.h"

#include "platform/backend.h"

namespace platform {

Edit::Edit(Control& parent, std::string name, const Rect& bounds, const std::string& text)
    : Control(parent, std::move(name), bounds)
{
    attach(backend::createEdit(backend::nativeOf(parent), shownBounds(), text, shownFont(), *this));
}

std::string Edit::text() const
{
    return nativeAs<backend::NativeEdit>().text();
}

void Edit::setText(const std::string& text)
{
    nativeAs<backend::NativeEdit>().setText(text);
}

void Edit::characterTyped(char32_t character)
{
    OnKeyPress(character);
}

} // namespace platform
