// A form: a top-level window of fixed size that owns its components.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class FrameStyle {
    // A small title bar that holds only the close box.
    ToolWindow,
    // A dialog frame with only the close box.
    Dialog,
};

// The desktop's colour of button faces, which plain forms take.
Colour clBtnFace();

class Form : public Control {
public:
    Form(std::string name, const std::string& caption, FrameStyle frame, Size clientSize,
         Colour colour, const Font& font);
    ~Form() override;

    std::string caption() const;
    Colour colour() const;

    // The first showing centres the frame in the work area and activates the form; a form
    // that becomes active while no control holds the focus gives it to its first tab stop.
    void show();
    void close();
    bool active() const;

    // The create handler: a form fires it as the last step of its own creation.
    Event<> OnCreate;

    // Every owned component, in the order of creation.
    const std::vector<Component*>& components() const { return components_; }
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

protected:
    // Frees the owned components, newest first; the back end calls it before the window goes.
    void freeComponents();

private:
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
