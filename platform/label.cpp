// Labels: captions sized to their text, and clicks and the pointer's coming and going.
#include "platform/controls.h"

#include "platform/backend.h"
#include "platform/desktop.h"

namespace platform {

Label::Label(Control& parent, std::string name, const Rect& bounds, const std::string& caption,
             Sizing sizing)
    : Control(parent, std::move(name), bounds), caption_(caption), sizing_(sizing)
{
    // Fitted first, so that its window is placed once.
    fitToCaption();
    attach(backend::createLabel(backend::nativeOf(parent), shownBounds(), caption, shownFont(),
                                *this));
}

void Label::setCaption(const std::string& caption)
{
    caption_ = caption;
    nativeAs<backend::NativeLabel>().setCaption(caption);
    fitToCaption();
    if (named_)
        named_->updateAccessibility();
    if (markedField_)
        announceMark();
}

void Label::fontChanged()
{
    fitToCaption();
}

void Label::fitToCaption()
{
    if (sizing_ != Sizing::ToCaption)
        return;
    captionSize_ = backend::measureCaption(shownFont(), caption_);
    const Scale scale = this->scale();
    const Rect stored = bounds();
    setBounds({stored.left, stored.top, scale.stored(captionSize_.width),
               scale.stored(captionSize_.height)});
}

Rect Label::shownBounds() const
{
    // Measured on the screen, so that the caption is whole at every scale.
    Rect shown = Control::shownBounds();
    if (sizing_ == Sizing::ToCaption) {
        shown.width = captionSize_.width;
        shown.height = captionSize_.height;
    }
    return shown;
}

void Label::setFontColour(Colour colour)
{
    fontColour_ = colour;
    nativeAs<backend::NativeLabel>().setTextColour(colour);
}

void Label::setFocusControl(Control& control)
{
    if (named_ && named_ != &control) {
        named_->namedBy_ = nullptr;
        named_->updateAccessibility();
    }
    named_ = &control;
    control.namedBy_ = this;
    nativeAs<backend::NativeLabel>().nameControl(backend::nativeOf(control));
    control.updateAccessibility();
}

void Label::setMarkedField(const Control& field)
{
    markedField_ = &field;
}

void Label::announceMark()
{
    // A mark set again beside the same text shows no change, and is not spoken again.
    const std::string mark = caption_.empty() ? std::string()
                                              : markedField_->accessibleName() + " "
                                                    + markedField_->shownValue() + " " + caption_;
    if (mark == lastMark_)
        return;
    lastMark_ = mark;
    if (!mark.empty() && showing())
        announce(mark);
}

void Label::lightChanged(bool lit)
{
    if (lit)
        OnMouseEnter();
    else
        OnMouseLeave();
}

void Label::clicked()
{
    if (!blockedByBox())
        OnClick();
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
        clicked();
}

// The form lights the label, as it lights a caption the keyboard reaches, so that the two
// look alike and only one is lit at a time.
void Label::pointerEntered()
{
    if (pointerInside_)
        return;
    Control::pointerEntered();
    pointerInside_ = true;
    pointerOnLabel(true);
}

void Label::pointerLeft()
{
    if (!pointerInside_)
        return;
    pointerInside_ = false;
    if (desktop().hoveredControl == this)
        desktop().hoveredControl = nullptr;
    pointerOnLabel(false);
}

} // namespace platform
