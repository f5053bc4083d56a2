// What the test drivers of every back end share: finding an action's item in the menus.
#include "platform/testing/driver.h"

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

std::vector<std::size_t> Driver::menuPath(const Action& action) const
{
    std::vector<std::size_t> path;
    for (Component* component : form_.components())
        if (auto* bar = dynamic_cast<MenuBar*>(component); bar && findItem(bar->menu(), action, path))
            return path;
    throw std::logic_error("the action " + action.name() + " is in no menu");
}

} // namespace platform::testing
