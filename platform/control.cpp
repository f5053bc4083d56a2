// Controls: the state the layer keeps for them, and the rules of focus, fonts and the
// pointer, written once for every back end.
#include "platform/control.h"

#include "platform/backend.h"
#include "platform/desktop.h"

namespace platform {

Control::Control(ControlHost& self, std::string name, const Rect& bounds, const Font& font)
    : Component(std::move(name)), host_(&self), parent_(nullptr), bounds_(bounds),
      visible_(false), font_(font), ownFont_(true)
{
}

Control::Control(Control& parent, std::string name, const Rect& bounds)
    : Component(std::move(name)), host_(parent.host_), parent_(&parent), bounds_(bounds),
      font_(parent.font())
{
}

Control::~Control()
{
    if (desktop().hoveredControl == this)
        desktop().hoveredControl = nullptr;
    if (parent_)
        host_->controlGone(*this);
}

void Control::attach(std::unique_ptr<backend::NativeWindow> native)
{
    native_ = std::move(native);
    updateKeys();
    updateAccessibility();
}

void Control::updateKeys()
{
    native_->setKeys(keysTaken());
}

bool Control::blockedByBox() const
{
    return desktop().boxesOpen > 0;
}

void Control::setBounds(const Rect& bounds)
{
    bounds_ = bounds;
    // A kind's constructor may fit its bounds before its window is made.
    if (!native_)
        return;
    native_->setBounds(shownBounds());
    // Moved into view or out of it, with everything in it.
    for (Component* component : host_->components())
        if (auto* control = dynamic_cast<Control*>(component); control && contains(*control))
            control->updateAccessibility();
}

Rect Control::shownBounds() const
{
    return scale().shown(bounds_);
}

Font Control::shownFont() const
{
    return scale().shown(font_);
}

void Control::moveTo(Point position)
{
    setBounds({position.x, position.y, bounds_.width, bounds_.height});
}

void Control::setVisible(bool visible)
{
    visible_ = visible;
    if (visible || !host_->focusLeaves(*this))
        native_->setVisible(visible);
}

void Control::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (enabled || !host_->focusLeaves(*this))
        native_->setEnabled(enabled);
}

void Control::setFocus()
{
    if (!parent_)
        host_->giveFocus(nullptr);
    else if (usable())
        host_->giveFocus(this);
}

bool Control::focused() const
{
    return host_->focusHolder() == (parent_ ? this : nullptr);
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
    for (Component* component : host_->components()) {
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

void Control::setAccessibleName(const std::string& name)
{
    accessibleName_ = name;
    updateAccessibility();
}

std::string Control::givenName() const
{
    if (!accessibleName_.empty())
        return accessibleName_;
    return namedBy_ ? namedBy_->shownCaption() : std::string();
}

std::string Control::accessibleName() const
{
    const std::string given = givenName();
    return given.empty() ? shownCaption() : given;
}

void Control::setAccessibleDescription(const std::string& description)
{
    const bool changed = description != description_;
    description_ = description;
    // Spoken where the focus is, as a sighted player sees it, and only there: a change in a
    // window the player has left would be spoken over the one the player is in.
    const bool spoken = changed && !description.empty() && focused() && showing()
                        && static_cast<backend::NativeForm&>(root().native()).active();
    updateAccessibility(spoken);
    if (spoken)
        announce(description);
}

bool Control::outOfView() const
{
    if (!parent_)
        return false;
    Point at = bounds_.topLeft();
    for (const Control* up = parent_; up->parent_; up = up->parent_)
        at = {at.x + up->bounds_.left, at.y + up->bounds_.top};
    const Size client = root().bounds_.size();
    return at.x >= client.width || at.y >= client.height || at.x + bounds_.width <= 0
           || at.y + bounds_.height <= 0;
}

Accessibility Control::accessibility() const
{
    return {givenName(), description_, tabStop() || !outOfView(), clickable(),
            host_->reachedCaption() == this};
}

void Control::updateAccessibility(bool announced)
{
    // A kind's constructor may set what it tells before its window is made; attaching tells.
    if (!native_)
        return;
    Accessibility now = accessibility();
    if (now == told_)
        return;
    told_ = std::move(now);
    if (announced)
        native_->setAccessibilityAnnounced(told_);
    else
        native_->setAccessibility(told_);
}

const Control& Control::root() const
{
    const Control* top = this;
    while (top->parent_)
        top = top->parent_;
    return *top;
}

void Control::announce(const std::string& text)
{
    desktop().announcements.push_back({&form(), text});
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

void Control::pointerOnLabel(bool onto)
{
    host_->pointerOnLabel(*this, onto);
}

void Control::moveFocus(bool forward)
{
    host_->moveFocus(forward);
}

void Control::focusReceived()
{
    host_->focusTaken(parent_ ? this : nullptr);
}

namespace backend {

NativeWindow& Access::native(const Control& control)
{
    return control.native();
}

} // namespace backend
} // namespace platform
