// Labels, edit fields, buttons, group boxes and the image: their state and their rules.
#include "platform/controls.h"

#include "platform/backend.h"
#include "platform/desktop.h"

namespace platform {
namespace {

template <typename NativeType>
NativeType& nativeAs(const Control& control)
{
    return static_cast<NativeType&>(backend::nativeOf(control));
}

Rect fittedToCaption(Rect bounds, Sizing sizing, const Font& font, const std::string& caption)
{
    if (sizing == Sizing::ToCaption) {
        const Size size = backend::measureCaption(font, caption);
        bounds.width = size.width;
        bounds.height = size.height;
    }
    return bounds;
}

} // namespace

// Made at its caption's size, so that its window is placed once.
Label::Label(Control& parent, std::string name, const Rect& bounds, const std::string& caption,
             Sizing sizing)
    : Control(parent, std::move(name), fittedToCaption(bounds, sizing, parent.font(), caption)),
      caption_(caption), sizing_(sizing)
{
    attach(backend::createLabel(backend::nativeOf(parent), this->bounds(), caption, font(), *this));
}

Rect Label::fitted(Rect bounds) const
{
    return fittedToCaption(bounds, sizing_, font(), caption_);
}

void Label::setCaption(const std::string& caption)
{
    caption_ = caption;
    nativeAs<backend::NativeLabel>(*this).setCaption(caption);
    setBounds(fitted(bounds()));
}

void Label::fontChanged()
{
    setBounds(fitted(bounds()));
}

void Label::setFontColour(Colour colour)
{
    fontColour_ = colour;
    nativeAs<backend::NativeLabel>(*this).setTextColour(colour);
}

void Label::setFocusControl(Control& control)
{
    nativeAs<backend::NativeLabel>(*this).nameControl(backend::nativeOf(control));
}

void Label::pointerPressed(bool primary)
{
    pressed_ = primary;
}

void Label::pointerReleased(bool primary, bool inside)
{
    const bool click = pressed_ && primary && inside;
    pressed_ = false;
    if (click)
        OnClick();
}

void Label::pointerEntered()
{
    if (pointerInside_)
        return;
    Control::pointerEntered();
    pointerInside_ = true;
    OnMouseEnter();
}

void Label::pointerLeft()
{
    if (!pointerInside_)
        return;
    pointerInside_ = false;
    if (desktop().hoveredControl == this)
        desktop().hoveredControl = nullptr;
    OnMouseLeave();
}

Edit::Edit(Control& parent, std::string name, const Rect& bounds, const std::string& text)
    : Control(parent, std::move(name), bounds)
{
    attach(backend::createEdit(backend::nativeOf(parent), bounds, text, font(), *this));
}

std::string Edit::text() const
{
    return nativeAs<backend::NativeEdit>(*this).text();
}

void Edit::setText(const std::string& text)
{
    nativeAs<backend::NativeEdit>(*this).setText(text);
}

void Edit::characterTyped(char32_t character)
{
    OnKeyPress(character);
}

Button::Button(Control& parent, std::string name, const Rect& bounds, const std::string& caption)
    : Control(parent, std::move(name), bounds), caption_(caption)
{
    attach(backend::createButton(backend::nativeOf(parent), bounds, caption, font(), *this));
}

bool Button::keyPressed(backend::Key key)
{
    switch (key) {
    case backend::Key::Enter:
        OnClick();
        return true;
    case backend::Key::Right:
    case backend::Key::Down:
        moveFocus(true);
        return true;
    case backend::Key::Left:
    case backend::Key::Up:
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

GroupBox::GroupBox(Control& parent, std::string name, const Rect& bounds,
                   const std::string& caption)
    : Control(parent, std::move(name), bounds), caption_(caption)
{
    attach(backend::createGroupBox(backend::nativeOf(parent), bounds, caption, font(), *this));
}

Image::Image(Control& parent, std::string name, const Rect& bounds)
    : Control(parent, std::move(name), bounds)
{
    attach(backend::createImage(backend::nativeOf(parent), bounds, *this));
}

void Image::setPicture(const Picture& picture)
{
    nativeAs<backend::NativeImage>(*this).showPicture(picture);
    pictureSize_ = {picture.width, picture.height};
}

} // namespace platform
