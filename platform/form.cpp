// Forms: their components, their frame and their keyboard focus.
#include "platform/form.h"

#include "platform/backend.h"
#include "platform/desktop.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// The one after `current` among `controls`, or before it, round again past either end; from
// none, or one not among them, the first or the last. `controls` holds one at least.
Control* stepFrom(const std::vector<Control*>& controls, const Control* current, bool forward)
{
    const auto at = std::find(controls.begin(), controls.end(), current);
    if (at == controls.end())
        return forward ? controls.front() : controls.back();
    const auto index = static_cast<std::size_t>(at - controls.begin());
    return controls[(index + (forward ? 1 : controls.size() - 1)) % controls.size()];
}

} // namespace

// Here, where a form is complete: a control knows its form as its host.
Form& Control::form() const
{
    return static_cast<Form&>(*host_);
}

Colour clBtnFace()
{
    return backend::buttonFaceColour();
}

Form::Form(std::string name, const std::string& caption, FrameStyle frame, Size clientSize,
           Colour colour, const Font& font)
    : Control(*this, std::move(name), {0, 0, clientSize.width, clientSize.height}, font),
      scale_(systemScale()), caption_(caption), colour_(colour)
{
    attach(backend::createForm({caption, frame, scale_.shown(clientSize), colour, shownFont()},
                               *this));
    Desktop& state = desktop();
    if (!state.mainForm)
        state.mainForm = this;
    state.forms.push_back(this);
}

Form::~Form()
{
    Desktop& state = desktop();
    ++state.formsBeingDestroyed;
    // Components go first, newest first, while the form's window still holds theirs.
    while (!owned_.empty())
        owned_.pop_back();
    components_.clear();
    --state.formsBeingDestroyed;
    std::erase(state.forms, this);
    std::erase_if(state.announcements,
                  [this](const auto& announcement) { return announcement.first == this; });
    if (state.lastActiveForm == this)
        state.lastActiveForm = nullptr;
    if (state.mainForm == this) {
        state.mainForm = nullptr;
        state.endLoop();
    }
}

backend::NativeForm& Form::nativeForm() const
{
    return static_cast<backend::NativeForm&>(native());
}

Component* Form::findComponent(std::string_view name) const
{
    const auto found = std::find_if(components_.begin(), components_.end(),
                                    [name](const Component* component) {
                                        return component->name() == name;
                                    });
    return found == components_.end() ? nullptr : *found;
}

void Form::show()
{
    noteVisible(true);
    // Handlers bound since the controls were made may have made a caption clickable.
    hasCaptions_ = false;
    for (Component* component : components_)
        if (auto* control = dynamic_cast<Control*>(component)) {
            control->updateAccessibility();
            hasCaptions_ = hasCaptions_ || control->clickable();
        }
    updateKeys();
    nativeForm().show();
}

void Form::hide()
{
    noteVisible(false);
    nativeForm().hide();
    // A hidden form owns no box.
    if (desktop().lastActiveForm == this)
        desktop().lastActiveForm = nullptr;
}

void Form::setVisible(bool visible)
{
    visible ? show() : hide();
}

void Form::close()
{
    hide();
    if (desktop().mainForm == this)
        desktop().endLoop();
}

bool Form::active() const
{
    return nativeForm().active();
}

void Form::giveFocus(Control* control)
{
    holdFocus(control);
    if (!active())
        return;
    if (!control)
        nativeForm().takeFocus();
    else if (control->showing())
        control->native().takeFocus();
    else
        return;
    releaseHeldBack();
}

bool Form::focusLeaves(const Control& control)
{
    // The control that holds the focus, and the one whose window keeps the native focus, which a
    // handler may have given to a control that did not show yet.
    const bool holds = focusHolder_ && control.contains(*focusHolder_);
    const bool keeps = keptFocus_ && control.contains(*keptFocus_);
    if (!holds && !keeps)
        return false;
    if (desktop().reportsRunning == 0 || !active()) {
        if (holds)
            giveFocus(nullptr);
        return false;
    }
    if (!keptFocus_)
        keptFocus_ = focusHolder_;
    if (holds)
        holdFocus(nullptr);
    focusOwed_ = true;
    if (std::find(heldBack_.begin(), heldBack_.end(), &control) == heldBack_.end())
        heldBack_.push_back(&control);
    return true;
}

void Form::settleFocus()
{
    if (!focusOwed_)
        return;
    // The native focus leaves the window about to go: for the control given the focus, which may
    // have come into view since, or else for the form.
    if (active()) {
        if (focusHolder_ && focusHolder_->showing() && focusHolder_->usable())
            focusHolder_->native().takeFocus();
        else
            nativeForm().takeFocus();
    }
    releaseHeldBack();
}

void Form::releaseHeldBack()
{
    focusOwed_ = false;
    keptFocus_ = nullptr;
    for (const Control* control : std::exchange(heldBack_, {})) {
        control->native().setEnabled(control->enabled());
        control->native().setVisible(control->visible());
    }
}

void Form::controlGone(const Control& control)
{
    std::erase(heldBack_, &control);
    if (keptFocus_ == &control)
        keptFocus_ = nullptr;
    if (focusHolder_ == &control)
        holdFocus(nullptr);
    if (lit_ == &control)
        lit_ = nullptr;
    if (reached_ == &control)
        reached_ = nullptr;
}

void Form::holdFocus(Control* control)
{
    if (control == focusHolder_)
        return;
    focusHolder_ = control;
    // The keyboard has left the caption it reached, or the pointer has taken the focus from it.
    if (control && reached_)
        light(nullptr, false);
    updateKeys();
}

std::vector<Control*> Form::reachable(bool (Control::*kind)() const) const
{
    std::vector<Control*> found;
    for (Component* component : components_)
        if (auto* control = dynamic_cast<Control*>(component);
            control && (control->*kind)() && control->showing() && control->usable())
            found.push_back(control);
    return found;
}

std::vector<Control*> Form::tabStops() const
{
    return reachable(&Control::tabStop);
}

void Form::moveFocus(bool forward)
{
    const std::vector<Control*> stops = tabStops();
    if (stops.empty())
        return;
    Control* next = stepFrom(stops, focusHolder_, forward);
    giveFocus(next);
    // Only a move from the keyboard selects a field's text; activation leaves it as it was.
    if (auto* edit = dynamic_cast<backend::NativeEdit*>(&next->native()))
        edit->selectAll();
}

std::vector<Control*> Form::captions() const
{
    return reachable(&Control::clickable);
}

void Form::moveAmongCaptions(bool forward)
{
    const std::vector<Control*> found = captions();
    if (found.empty())
        return;
    // From the one lit, by the pointer too, as a sighted player sees it.
    Control* next = stepFrom(found, lit_, forward);
    if (focusHolder_)
        giveFocus(nullptr);
    light(next, true);
}

void Form::light(Control* label, bool byKeyboard)
{
    Control* const before = std::exchange(lit_, label);
    Control* const reachedBefore = std::exchange(reached_, byKeyboard ? label : nullptr);
    // Screen readers hear of the caption reached before its handlers run, which may fail.
    for (Control* told : {reachedBefore, reached_})
        if (told)
            told->updateAccessibility();
    if (before == label)
        return;
    if (before)
        before->lightChanged(false);
    if (label)
        label->lightChanged(true);
}

void Form::pointerOnLabel(Control& label, bool onto)
{
    if (onto)
        light(&label, false);
    else if (lit_ == &label)
        light(nullptr, false);
}

const Control* Form::reachedCaption() const
{
    return reached_;
}

KeySet Form::keysTaken() const
{
    if (!focusHolder_ && hasCaptions_)
        return {Key::Tab,  Key::BackTab, Key::Left,  Key::Right,
                Key::Up,   Key::Down,    Key::Enter, Key::Space};
    return {Key::Tab, Key::BackTab};
}

void Form::keyPressed(Key key)
{
    switch (key) {
    case Key::Tab:
    case Key::BackTab:
        if (tabStops().empty())
            moveAmongCaptions(key == Key::Tab);
        else
            moveFocus(key == Key::Tab);
        break;
    case Key::Right:
    case Key::Down:
        moveAmongCaptions(true);
        break;
    case Key::Left:
    case Key::Up:
        moveAmongCaptions(false);
        break;
    case Key::Enter:
    case Key::Space:
        if (lit_ && lit_->clickable() && lit_->showing() && lit_->usable())
            lit_->clicked();
        break;
    }
}

void Form::activated()
{
    desktop().lastActiveForm = this;
    // The control that held the focus gets it back; with none, the first tab stop takes it,
    // and with no tab stop the form keeps it.
    if (focusHolder_ && focusHolder_->tabStop() && focusHolder_->showing()
        && focusHolder_->usable()) {
        giveFocus(focusHolder_);
        return;
    }
    const std::vector<Control*> stops = tabStops();
    giveFocus(stops.empty() ? nullptr : stops.front());
}

void Form::closeRequested()
{
    close();
}

namespace backend {

NativeForm& Access::native(const Form& form)
{
    return form.nativeForm();
}

void Access::settleFocus(Form& form)
{
    form.settleFocus();
}

void settleFocus()
{
    for (Form* form : desktop().forms)
        Access::settleFocus(*form);
}

} // namespace backend
} // namespace platform
