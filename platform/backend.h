// What each back end provides beyond the members of the public classes, for the layer's
// shared code. Only the layer includes this.
#pragma once

#include "platform/dialogs.h"
#include "platform/menu.h"

#include <memory>
#include <string>

namespace platform::backend {

// The box itself, modal to its owner when it has one, centred on the screen.
void showBox(const ShownBox& box);
// The form that boxes belong to now: the program's active form, or none.
const Form* boxOwner();
// The running program file's name, without its folder.
std::string programFileName();

// A submenu under `caption` at the end of `menu`, and an action's item there. The back end
// also defines Menu's constructor and destructor, which know its Native.
std::unique_ptr<Menu> addSubmenu(Menu::Native& menu, const std::string& caption);
void addAction(Menu::Native& menu, Action& action);

} // namespace platform::backend
