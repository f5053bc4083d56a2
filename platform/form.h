// A form: a top-level window of fixed size that owns its components and keeps the focus
// rules of its controls.
#pragma once

#include "platform/control.h"
#include "platform/event.h"
#include "platform/scale.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The desktop's colour of button faces, which plain forms take.
Colour clBtnFace();

namespace backend {
class NativeForm;
} // namespace backend

class Form : public Control, public ControlHost {
public:
    Form(std::string name, const std::string& caption, FrameStyle frame, Size clientSize,
         Colour colour, const Font& font);
    ~Form() override;

    std::string caption() const { return caption_; }
    Colour colour() const { return colour_; }
    // Taken from the system when the form is made. Bounds and fonts, of the form and of its
    // controls, are given and read in the stored scale, handlers' too, and shown in this one.
    Scale scale() const override { return scale_; }

    // The first showing centres the frame in the work area; each showing activates the
    // form. Hiding it does not close it; closing hides it, and closing the main form, the
    // first one made, ends the loop.
    void show();
    void setVisible(bool visible) override;
    void close();
    bool active() const;
    // Screen readers speak `text` once the handlers running now are done, with whatever else
    // they announce: what a change tells that no control's name or description says.
    using Control::announce;

    // The create handler: the program fires it once its form is made, as the last step of
    // the form's creation.
    Event<> OnCreate;

    // Every owned component, in the order of creation.
    const std::vector<Component*>& components() const override { return components_; }
    Component* findComponent(std::string_view name) const;

    // Takes ownership; components are freed in the reverse order of creation.
    template <typename ComponentType>
    ComponentType* own(std::unique_ptr<ComponentType> component)
    {
        ComponentType* owned = component.get();
        components_.push_back(owned);
        owned_.push_back(std::move(component));
        return owned;
    }

private:
    friend struct backend::Access;

    backend::NativeForm& nativeForm() const;
    void hide();
    std::string shownCaption() const override { return caption_; }

    // The focus: held by `control`, or by the form itself when it is none. The native focus
    // follows while the form is active.
    Control* focusHolder() const override { return focusHolder_; }
    void giveFocus(Control* control) override;
    void focusTaken(Control* control) override { holdFocus(control); }
    bool focusLeaves(const Control& control) override;
    void controlGone(const Control& control) override;
    void holdFocus(Control* control);
    // See backend::settleFocus.
    void settleFocus();
    // The controls held back take the state they were told, natively.
    void releaseHeldBack();
    // The controls of that kind that show and are usable, in the order of creation.
    std::vector<Control*> reachable(bool (Control::*kind)() const) const;
    std::vector<Control*> tabStops() const;
    // Moves the focus to the next or previous tab stop, in the order of creation.
    void moveFocus(bool forward) override;

    // The captions that the keyboard reaches, clickable labels that show and are usable, in
    // the order of creation. They take no focus: the form keeps it for them, lights the one
    // reached as the pointer does, and has screen readers take it for the focus.
    std::vector<Control*> captions() const;
    void moveAmongCaptions(bool forward);
    // Lights `label`, or none, in place of the one lit before; `byKeyboard` when the keyboard
    // reached it.
    void light(Control* label, bool byKeyboard);
    void pointerOnLabel(Control& label, bool onto) override;
    const Control* reachedCaption() const override;

    // Tab and Shift+Tab walk the tab stops from wherever the focus lies in the form, or with
    // none the captions. While the form keeps the focus itself the arrows walk the captions,
    // and Enter and Space click the one lit.
    KeySet keysTaken() const override;
    void keyPressed(Key key) override;
    void activated() override;
    void closeRequested() override;

    Scale scale_;
    std::string caption_;
    Colour colour_;
    bool shown_ = false;
    Control* focusHolder_ = nullptr;
    // While the handlers run, a control that held the focus and went out of use keeps the
    // native focus until they give it on, and so do the controls around it that went out of use
    // meanwhile, which take their native state then: screen readers are told of no stop at the
    // form between the control that went and the one a handler gives the focus to next.
    bool focusOwed_ = false;
    const Control* keptFocus_ = nullptr;
    std::vector<const Control*> heldBack_;
    // The label lit, by the pointer or the keyboard, and the caption the keyboard reached
    // while it stays lit and the form keeps the focus.
    Control* lit_ = nullptr;
    Control* reached_ = nullptr;
    // Whether the form had a caption when it last showed, with every handler bound: only then
    // does it take the keys that reach captions.
    bool hasCaptions_ = false;
    std::vector<Component*> components_;
    std::vector<std::unique_ptr<Component>> owned_;
};

// Creates a component of `parent`'s form: a control inside `parent`, or an action or timer
// of the form. The form owns it.
template <typename ComponentType, typename Parent, typename... Arguments>
ComponentType* create(Parent& parent, Arguments&&... arguments)
{
    return parent.form().own(
        std::make_unique<ComponentType>(parent, std::forward<Arguments>(arguments)...));
}

} // namespace platform
