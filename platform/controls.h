// The controls that the forms of the collection place: labels, edit fields, buttons, group
// boxes and an image.
#pragma once

#include "platform/control.h"
#include "platform/event.h"
#include "platform/failure.h"
#include "platform/picture.h"

#include <string>

namespace platform {

enum class Sizing {
    // Kept to its caption's size: at creation, and whenever the caption or the font changes.
    // The size is measured on the screen; its bounds give it in the stored scale, rounded,
    // and a size set by hand does not show.
    ToCaption,
    Fixed,
};

// Static text that reports clicks of the primary button and the pointer's coming and going.
// A click is a press and a release of the primary button, both over the label; a press
// released elsewhere is no click. A label with a click handler is a caption that the keyboard
// reaches too (see Form): it is then lit as the pointer lights it, by its OnMouseEnter, and
// Enter or Space clicks it.
class Label : public Control {
public:
    Label(Control& parent, std::string name, const Rect& bounds, const std::string& caption,
          Sizing sizing = Sizing::ToCaption);

    std::string caption() const { return caption_; }
    void setCaption(const std::string& caption);
    Sizing sizing() const { return sizing_; }

    Colour fontColour() const { return fontColour_; }
    void setFontColour(Colour colour);

    // The control this caption names, for screen readers.
    void setFocusControl(Control& control);
    // A caption that marks the field's text ("больше" beside a guess): each one set while the
    // label shows is announced after the field's name and text, unless both are as they were.
    void setMarkedField(const Control& field);

    // Bound before the form shows, so that screen readers and the keyboard are offered the
    // click.
    Event<> OnClick;
    // The label is lit, by the pointer or the keyboard, and no longer is; one label of a form
    // at a time.
    Event<> OnMouseEnter;
    Event<> OnMouseLeave;

private:
    void fitToCaption();
    Rect shownBounds() const override;
    void fontChanged() override;
    std::string shownCaption() const override { return caption_; }
    // A caption with a click handler is clicked by a screen reader's default action.
    bool clickable() const override { return OnClick.bound(); }
    void lightChanged(bool lit) override;
    void clicked() override;
    void announceMark();
    void pointerPressed(bool primary) override;
    void pointerReleased(bool primary, bool inside) override;
    void pointerEntered() override;
    void pointerLeft() override;

    std::string caption_;
    Sizing sizing_;
    Control* named_ = nullptr;
    const Control* markedField_ = nullptr;
    // The mark last announced, with the field's name and text.
    std::string lastMark_;
    // On the screen, in its pixels; kept while the label is sized to its caption.
    Size captionSize_;
    Colour fontColour_{};
    bool pressed_ = false;
    // Reported by the pointer's coming and going, which the back end may tell more than once.
    bool pointerInside_ = false;
};

// A single-line edit field. OnKeyPress reports each typed character, Enter as '\r', before
// the field takes it.
class Edit : public Control {
public:
    Edit(Control& parent, std::string name, const Rect& bounds, const std::string& text);

    std::string text() const;
    void setText(const std::string& text);

    Event<char32_t> OnKeyPress;

private:
    bool tabStop() const override { return true; }
    std::string shownValue() const override { return text(); }
    void characterTyped(char32_t character) override;
};

// A push button: a click of the primary button, Space or Enter presses it; the arrow keys
// leave it for the next (Right, Down) or the previous (Left, Up) tab stop.
class Button : public Control {
public:
    Button(Control& parent, std::string name, const Rect& bounds, const std::string& caption);

    std::string caption() const { return caption_; }

    Event<> OnClick;

private:
    bool tabStop() const override { return true; }
    KeySet keysTaken() const override;
    void keyPressed(Key key) override;
    void clicked() override;
    void press();
    std::string shownCaption() const override { return caption_; }

    std::string caption_;
};

// A framed panel with a caption, opaque in the form's colour over what lies behind it.
class GroupBox : public Control {
public:
    GroupBox(Control& parent, std::string name, const Rect& bounds, const std::string& caption);

    std::string caption() const { return caption_; }

private:
    std::string shownCaption() const override { return caption_; }

    std::string caption_;
};

// Shows a decoded picture from its top-left corner.
class Image : public Control {
public:
    Image(Control& parent, std::string name, const Rect& bounds);

    void setPicture(const Picture& picture);
    // Shows the picture in the file at its own size, one pixel on each of the screen's,
    // decoding only the part that the image shows; throws as platform::loadPicture does.
    void loadPicture(const std::string& fileName);
    // The size of the picture shown, in its own pixels; 0 by 0 while none is.
    Size pictureSize() const { return pictureSize_; }

private:
    Size pictureSize_;
};

// The sender of an event as the class its handler expects; any other is a failure.
template <typename Expected>
Expected& senderAs(Component& sender)
{
    if (auto* expected = dynamic_cast<Expected*>(&sender))
        return *expected;
    throw Failure("Invalid class typecast");
}

} // namespace platform
