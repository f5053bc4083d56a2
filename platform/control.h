// Controls: the visible elements of a form, with their bounds, fonts, visibility and focus.
#pragma once

#include "platform/backend_events.h"
#include "platform/component.h"
#include "platform/scale.h"
#include "platform/values.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Control;
class Form;

namespace backend {
class NativeWindow;
struct Access;
} // namespace backend

// What a control asks of the form it lies on: its scale, its components and its keyboard
// focus. Form is the one implementation; through this a control needs nothing more of it.
class ControlHost {
public:
    // See Form::scale.
    virtual Scale scale() const = 0;
    virtual const std::vector<Component*>& components() const = 0;

protected:
    ~ControlHost() = default;

private:
    friend class Control;

    // The control that holds the focus, or none when the form itself holds it.
    virtual Control* focusHolder() const = 0;
    // Gives the focus to `control`, or to the form itself when it is none.
    virtual void giveFocus(Control* control) = 0;
    // The native focus went to `control`, or to the form itself, by a click or the system.
    virtual void focusTaken(Control* control) = 0;
    // `control` can no longer hold the focus, nor any control in it. True when its window is
    // to keep the native focus for now: the host then gives its window the state it is told
    // once the focus has gone on.
    virtual bool focusLeaves(const Control& control) = 0;
    virtual void controlGone(const Control& control) = 0;
    virtual void moveFocus(bool forward) = 0;
    // The pointer came onto a label, or left it (`onto` false).
    virtual void pointerOnLabel(Control& label, bool onto) = 0;
    // The caption the keyboard reached, while the form keeps the focus for it; or none.
    virtual const Control* reachedCaption() const = 0;
};

// A visible element of a form. The layer keeps its state; its native window only shows it
// and reports the input it gets.
class Control : public Component, protected backend::WindowEvents {
public:
    ~Control() override;

    Form& form() const;
    // The control it lies in; none for the form itself.
    Control* parent() const { return parent_; }

    // In the stored scale; see Form::scale.
    Rect bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    void moveTo(Point position);

    // Shown by its own setting; it appears on screen when its parents are shown too.
    bool visible() const { return visible_; }
    bool enabled() const { return enabled_; }
    // Hiding or disabling the control that holds the keyboard focus, or one it lies in,
    // gives the focus to the form itself, not to the next control.
    virtual void setVisible(bool visible);
    void setEnabled(bool enabled);

    // Takes the keyboard focus now when its form is active, or when the form is next
    // activated. A disabled control does not take it.
    void setFocus();
    bool focused() const;

    // The font asked for. A control given none takes its parent's, and follows it.
    Font font() const { return font_; }
    void setFont(const Font& font);

    // Shown, with every control it lies in, and enabled, with every control it lies in.
    bool showing() const;
    bool usable() const;
    // Whether `control` lies in this one, at any depth.
    bool contains(const Control& control) const;

    // What screen readers are told beyond what the control shows. A name given replaces the
    // caption it shows, for a panel without one or a window without a title; a field is named
    // by the caption of the label that names it.
    void setAccessibleName(const std::string& name);
    std::string accessibleName() const;
    // Spoken after the name. A change while the control holds the focus is spoken at once, as
    // a sighted player sees it.
    void setAccessibleDescription(const std::string& description);
    std::string accessibleDescription() const { return description_; }

protected:
    // For the form itself, which has no parent and is its own host.
    Control(ControlHost& self, std::string name, const Rect& bounds, const Font& font);
    Control(Control& parent, std::string name, const Rect& bounds);

    // The native window made for this control; each kind's constructor attaches one.
    void attach(std::unique_ptr<backend::NativeWindow> native);
    backend::NativeWindow& native() const { return *native_; }
    // The native window as the kind's own interface; used where that interface is complete.
    template <typename NativeType>
    NativeType& nativeAs() const
    {
        return static_cast<NativeType&>(*native_);
    }

    Scale scale() const { return host_->scale(); }
    // The bounds and the font on the screen, in its pixels: the stored ones in the form's
    // scale.
    virtual Rect shownBounds() const;
    Font shownFont() const;
    // Records the control's own visibility, which its window shows by other means.
    void noteVisible(bool visible) { visible_ = visible; }

    // Moves the form's focus to the next or previous tab stop.
    void moveFocus(bool forward);

    // Edit fields and buttons are reached with Tab.
    virtual bool tabStop() const { return false; }
    // The keys the control's rules take, handed to keyPressed instead of to its window; none
    // unless a kind says otherwise.
    virtual KeySet keysTaken() const { return {}; }
    // Tells the native window which keys the control now takes; a kind whose keys change calls
    // it, and attaching a window tells them first.
    void updateKeys();
    // A box is open now, modal to every form. Nothing activates the control then,
    // whatever asks: a system that keeps the user's input from the form may still let a
    // screen reader's default action through.
    bool blockedByBox() const;
    virtual void fontChanged() {}

    // The caption the control shows, which names it where nothing else does.
    virtual std::string shownCaption() const { return {}; }
    // The value a screen reader reads after the name: a field's text.
    virtual std::string shownValue() const { return {}; }
    // Whether a screen reader's default action clicks the control. Such a control takes no
    // focus: it is a caption, which the keyboard reaches while its form keeps the focus.
    virtual bool clickable() const { return false; }
    // The form lit the control, by the pointer or the keyboard, and no longer does.
    virtual void lightChanged(bool) {}
    // Tells the form that the pointer came onto the label, or left it; it lights it.
    void pointerOnLabel(bool onto);
    // Tells the native window what screen readers are now told, where that changed;
    // `announced` when the form announces the new description itself.
    void updateAccessibility(bool announced = false);
    // Screen readers speak `text` once the handlers running now are done, with whatever else
    // they announce.
    void announce(const std::string& text);

    // Input reported by the native window. The pointer is over one control at a time.
    void pointerPressed(bool) override {}
    void pointerReleased(bool, bool) override {}
    void pointerEntered() override;
    void pointerLeft() override {}
    void pointerMoved() override;
    void keyPressed(Key) override {}
    void characterTyped(char32_t) override {}
    void clicked() override {}
    void focusReceived() override;
    void activated() override {}
    void closeRequested() override {}

private:
    // The form reaches its controls' windows and tab stops for the focus.
    friend class Form;
    friend class Label;
    friend struct backend::Access;

    void applyFont(const Font& font);
    // The name given, or the caption of the label that names the control; empty for the
    // caption the control shows itself.
    std::string givenName() const;
    // The form itself, as a control.
    const Control& root() const;
    // Lies wholly beyond the form's client area.
    bool outOfView() const;
    Accessibility accessibility() const;

    ControlHost* host_;
    Control* parent_;
    Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    Font font_;
    bool ownFont_ = false;
    std::string accessibleName_;
    std::string description_;
    // The label whose caption names the control.
    const Control* namedBy_ = nullptr;
    // What the native window was last told.
    Accessibility told_;
    std::unique_ptr<backend::NativeWindow> native_;
};

} // namespace platform
