// What the test drivers of every back end share: showing the form, waiting, which control
// holds the focus, and finding an action's item in the menus. The back ends give the rest,
// and what this part asks of them (platform/testing/probe.h).
#include "platform/testing/driver.h"

#include "platform/testing/probe.h"

#include <chrono>

namespace platform::testing {
namespace {

bool findItem(const Menu& menu, const Action& action, std::vector<std::size_t>& path)
{
    const auto& items = menu.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        path.push_back(i);
        if (items[i].action == &action
            || (items[i].submenu && findItem(*items[i].submenu, action, path)))
            return true;
        path.pop_back();
    }
    return false;
}

} // namespace

Driver::Driver(Form& form) : form_(form)
{
    probe::show(form_);
    waitUntilActive();
}

void Driver::waitUntilActive()
{
    if (!waitUntil([this] { return form_.active(); }, 5000))
        throw std::runtime_error("the form " + form_.name() + " did not become active");
}

bool Driver::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        probe::handleNext();
    }
    return true;
}

std::string Driver::focusedName() const
{
    for (const Component* component : form_.components())
        if (const auto* control = dynamic_cast<const Control*>(component);
            control && probe::holdsFocus(*control))
            return control->name();
    // With no window focused, keys go to the active window: then the form holds the focus.
    if (probe::holdsFocus(form_) || (probe::focusNowhere() && form_.active()))
        return form_.name();
    return {};
}

std::vector<std::size_t> Driver::menuPath(const Action& action) const
{
    std::vector<std::size_t> path;
    for (Component* component : form_.components())
        if (auto* bar = dynamic_cast<MenuBar*>(component); bar && findItem(bar->menu(), action, path))
            return path;
    throw std::logic_error("the action " + action.name() + " is in no menu");
}

} // namespace platform::testing
