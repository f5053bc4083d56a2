// Controls and forms: the state the layer keeps for them, and the rules of focus, fonts and
// the pointer, written once for every back end.
#include "platform/form.h"

#include "platform/backend.h"
#include "platform/desktop.h"
#include "platform/failure.h"

#include <algorithm>

namespace platform {

Control::Control(Form& self, std::string name, const Rect& bounds, const Font& font)
    : Component(std::move(name)), form_(&self), parent_(nullptr), bounds_(bounds),
      visible_(false), font_(font), ownFont_(true)
{
}

Control::Control(Control& parent, std::string name, const Rect& bounds)
    : Component(std::move(name)), form_(&parent.form()), parent_(&parent), bounds_(bounds),
      font_(parent.font())
{
}

Control::~Control()
{
    if (desktop().hoveredControl == this)
        desktop().hoveredControl = nullptr;
    if (parent_)
        form_->controlGone(*this);
}

void Control::attach(std::unique_ptr<backend::NativeWindow> native)
{
    native_ = std::move(native);
}

void Control::setBounds(const Rect& bounds)
{
    bounds_ = bounds;
    // A kind's constructor may fit its bounds before its window is made.
    if (native_)
        native_->setBounds(shownBounds());
}

Rect Control::shownBounds() const
{
    return form_->scale().shown(bounds_);
}

Font Control::shownFont() const
{
    return form_->scale().shown(font_);
}

void Control::moveTo(Point position)
{
    setBounds({position.x, position.y, bounds_.width, bounds_.height});
}

void Control::setVisible(bool visible)
{
    // A form hidden so is not closed: the loop goes on.
    if (!parent_) {
        Form& self = form();
        visible ? self.show() : self.hide();
        return;
    }
    if (!visible)
        form_->focusLeaves(*this);
    visible_ = visible;
    native_->setVisible(visible);
}

void Control::setEnabled(bool enabled)
{
    if (!enabled)
        form_->focusLeaves(*this);
    enabled_ = enabled;
    native_->setEnabled(enabled);
}

void Control::setFocus()
{
    if (!parent_)
        form_->giveFocus(nullptr);
    else if (usable())
        form_->giveFocus(this);
}

bool Control::focused() const
{
    return form_->focusHolder() == (parent_ ? this : nullptr);
}

bool Control::showing() const
{
    for (const Control* up = this; up; up = up->parent_)
        if (!up->visible_)
            return false;
    return true;
}

bool Control::usable() const
{
    for (const Control* up = this; up; up = up->parent_)
        if (!up->enabled_)
            return false;
    return true;
}

bool Control::contains(const Control& control) const
{
    for (const Control* up = &control; up; up = up->parent_)
        if (up == this)
            return true;
    return false;
}

void Control::setFont(const Font& font)
{
    ownFont_ = true;
    applyFont(font);
    // Controls given no font of their own follow the nearest control above them that has one.
    for (Component* component : form_->components()) {
        auto* control = dynamic_cast<Control*>(component);
        if (!control || control == this || control->ownFont_ || !contains(*control))
            continue;
        const Control* up = control->parent_;
        while (up != this && !up->ownFont_)
            up = up->parent_;
        if (up == this)
            control->applyFont(font);
    }
}

void Control::applyFont(const Font& font)
{
    font_ = font;
    native_->setFont(shownFont());
    fontChanged();
}

void Control::pointerEntered()
{
    Desktop& state = desktop();
    if (state.hoveredControl && state.hoveredControl != this)
        state.hoveredControl->pointerLeft();
    state.hoveredControl = this;
}

void Control::pointerMoved()
{
    // Some systems tell a leaving only at their next look at the pointer; a move over any
    // other window of ours tells it at once.
    Control* hovered = desktop().hoveredControl;
    if (hovered && hovered != this)
        hovered->pointerLeft();
}

void Control::moveFocus(bool forward)
{
    form_->moveFocus(forward);
}

bool Control::keyPressed(backend::Key key)
{
    if (key != backend::Key::Tab && key != backend::Key::BackTab)
        return false;
    moveFocus(key == backend::Key::Tab);
    return true;
}

void Control::focusReceived()
{
    form_->focusHolder_ = parent_ ? this : nullptr;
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
    visible_ = true;
    nativeForm().show();
}

void Form::hide()
{
    visible_ = false;
    nativeForm().hide();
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
    focusHolder_ = control;
    if (!active())
        return;
    if (!control)
        nativeForm().takeFocus();
    else if (control->showing())
        control->native().takeFocus();
}

void Form::focusLeaves(const Control& control)
{
    if (focusHolder_ && control.contains(*focusHolder_))
        giveFocus(nullptr);
}

void Form::controlGone(const Control& control)
{
    if (focusHolder_ == &control)
        focusHolder_ = nullptr;
}

std::vector<Control*> Form::tabStops() const
{
    std::vector<Control*> stops;
    for (Component* component : components_)
        if (auto* control = dynamic_cast<Control*>(component);
            control && control->tabStop() && control->showing() && control->usable())
            stops.push_back(control);
    return stops;
}

void Form::moveFocus(bool forward)
{
    const std::vector<Control*> stops = tabStops();
    if (stops.empty())
        return;
    const auto current = std::find(stops.begin(), stops.end(), focusHolder_);
    std::size_t next = forward ? 0 : stops.size() - 1;
    if (current != stops.end()) {
        const auto at = static_cast<std::size_t>(current - stops.begin());
        next = (at + (forward ? 1 : stops.size() - 1)) % stops.size();
    }
    giveFocus(stops[next]);
    // Only a move from the keyboard selects a field's text; activation leaves it as it was.
    if (auto* edit = dynamic_cast<backend::NativeEdit*>(&stops[next]->native()))
        edit->selectAll();
}

void Form::focusReceived()
{
    focusHolder_ = nullptr;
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

NativeWindow& Access::native(const Control& control)
{
    return control.native();
}

NativeForm& Access::native(const Form& form)
{
    return form.nativeForm();
}

} // namespace backend
} // namespace platform
