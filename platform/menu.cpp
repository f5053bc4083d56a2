// Menus as lists of items; the back end shows them.
#include "platform/menu.h"

#include "platform/backend.h"

namespace platform {

Menu& Menu::addSubmenu(const std::string& caption)
{
    Menu& submenu = *submenus_.emplace_back(backend::addSubmenu(*native_, caption));
    items_.push_back({caption, nullptr, &submenu});
    return submenu;
}

void Menu::addAction(Action& action)
{
    backend::addAction(*native_, action);
    items_.push_back({action.caption(), &action, nullptr});
}

void Action::execute()
{
    if (enabled())
        OnExecute();
}

} // namespace platform
