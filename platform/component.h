// Components and controls: what a form owns, by name and in the order of creation.
#pragma once

#include "platform/values.h"

#include <memory>
#include <string>

namespace platform {

class Form;

// Anything a form owns: controls, actions, timers. Not copyable; the form frees it.
class Component {
public:
    explicit Component(std::string name) : name_(std::move(name)) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// A visible element of a form. Its native part belongs to the back end.
class Control : public Component {
public:
    struct Native;

    ~Control() override;

    Form& form() const { return *form_; }

    Rect bounds() const;
    void setBounds(const Rect& bounds);
    void moveTo(Point position);

    // Shown by its own setting; it appears on screen when its parents are shown too.
    bool visible() const;
    bool enabled() const;
    // Hiding or disabling the control that holds the keyboard focus gives the focus to the
    // form itself, not to the next control.
    void setVisible(bool visible);
    void setEnabled(bool enabled);

    void setFocus();
    bool focused() const;

    Font font() const;
    void setFont(const Font& font);

    Native& native() const { return *native_; }

protected:
    // For the form itself, which has no parent.
    Control(Form* self, std::string name, std::unique_ptr<Native> native);
    Control(Control& parent, std::string name, std::unique_ptr<Native> native);

private:
    Form* form_;
    std::unique_ptr<Native> native_;
};

} // namespace platform
