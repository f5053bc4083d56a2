// Labels, edit fields, buttons, group boxes and the image: their state and their rules.
#include "platform/controls.h"

#include "platform/backend.h"
#include "platform/desktop.h"

namespace platform {
namespace {

// Reaches the back end's object behind a control as the type the caller names; the cast is static,
// so the caller must name the type that control was created with.
template <typename NativeType>
NativeType& nativeAs(const Control& control)
{
    return static_cast<NativeType&>(backend::nativeOf(control));
}

} // namespace

Label::Label(Control& parent, std::string name, const Rect& bounds, const std::string& caption,
             Sizing sizing)
    : Control(parent, std::move(name), bounds), caption_(caption), sizing_(sizing)
{
    // Fitted first, so that its window is placed once.
    fitToCaption();
    // The native window is created with shownBounds, which already holds the measured caption size
    // when the label is sized to its caption.
    attach(backend::createLabel(backend::nativeOf(parent), shownBounds(), caption, shownFont(),
                                *this));
}

void Label::setCaption(const std::string& caption)
{
    caption_ = caption;
    nativeAs<backend::NativeLabel>(*this).setCaption(caption);
    // Runs after caption_ is replaced because it measures caption_; a Fixed label keeps its
    // bounds.
    fitToCaption();
}

void Label::fontChanged()
{
    fitToCaption();
}

void Label::fitToCaption()
{
    if (sizing_ != Sizing::ToCaption)
        return;
    // Measured with the font as shown, in screen pixels, then converted to the stored scale for
    // the bounds.
    captionSize_ = backend::measureCaption(shownFont(), caption_);
    const Scale scale = this->scale();
    const Rect stored = bounds();
    // Keeps the stored left and top and replaces only the width and height.
    setBounds({stored.left, stored.top, scale.stored(captionSize_.width),
               scale.stored(captionSize_.height)});
}

Rect Label::shownBounds() const
{
    // Measured on the screen, so that the caption is whole at every scale.
    Rect shown = Control::shownBounds();
    // The measured screen size replaces the converted stored size, so a rounding in the stored
    // scale cannot clip the caption.
    if (sizing_ == Sizing::ToCaption) {
        shown.width = captionSize_.width;
        shown.height = captionSize_.height;
    }
    return shown;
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
    // A press of any other button clears a pending press, so it cannot pair with a later primary
    // release.
    pressed_ = primary;
}

void Label::pointerReleased(bool primary, bool inside)
{
    // A primary press then a release outside gives inside false and no click; pressed_ is cleared
    // in every case, so a release with no press before it never clicks.
    const bool click = pressed_ && primary && inside;
    pressed_ = false;
    if (click)
        OnClick();
}

void Label::pointerEntered()
{
    // A repeated entering report is ignored, so OnMouseEnter fires once for each entry.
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
    // Cleared only while it still names this label, leaving another control's entry untouched.
    if (desktop().hoveredControl == this)
        desktop().hoveredControl = nullptr;
    OnMouseLeave();
}

Edit::Edit(Control& parent, std::string name, const Rect& bounds, const std::string& text)
    : Control(parent, std::move(name), bounds)
{
    attach(backend::createEdit(backend::nativeOf(parent), shownBounds(), text, shownFont(), *this));
}

std::string Edit::text() const
{
    // Read from the native field each time; no copy of the text is kept here.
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
    attach(backend::createButton(backend::nativeOf(parent), shownBounds(), caption, shownFont(),
                                 *this));
}

bool Button::keyPressed(Key key)
{
    switch (key) {
    // Enter clicks, the arrows step through the tab stops, and true reports the key as handled;
    // any other key goes to Control's handling.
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

GroupBox::GroupBox(Control& parent, std::string name, const Rect& bounds,
                   const std::string& caption)
    : Control(parent, std::move(name), bounds), caption_(caption)
{
    attach(backend::createGroupBox(backend::nativeOf(parent), shownBounds(), caption, shownFont(),
                                   *this));
}

Image::Image(Control& parent, std::string name, const Rect& bounds)
    : Control(parent, std::move(name), bounds)
{
    attach(backend::createImage(backend::nativeOf(parent), shownBounds(), *this));
}

void Image::setPicture(const Picture& picture)
{
    nativeAs<backend::NativeImage>(*this).showPicture(picture);
    // Recorded only after the native image has taken the picture, so a throw there leaves the old
    // size.
    pictureSize_ = {picture.width, picture.height};
}

void Image::loadPicture(const std::string& fileName)
{
    // The picture is decoded to the image's area in device pixels; if loading throws, setPicture
    // is never reached and the picture shown stays.
    const Size area = nativeAs<backend::NativeImage>(*this).devicePixels();
    setPicture(platform::loadPicture(fileName, area.width, area.height));
}

} // namespace platform
