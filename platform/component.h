// Components: what a form owns, by name and in the order of creation.
#pragma once

#include <string>
#include <utility>

namespace platform {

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

} // namespace platform
