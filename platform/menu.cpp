// Actions and menus: what the items show, and what choosing one does.
#include "platform/menu.h"

#include "platform/backend.h"
#include "platform/desktop.h"
#include "platform/form.h"

#include <algorithm>

namespace platform {

Action::Action(Form&, std::string name, const std::string& caption)
    : Component(std::move(name)), caption_(caption)
{
}

Action::~Action()
{
    // Each item stays in its menu with no action, so choosing it later does nothing instead of
    // reaching a freed action: chosen checks for null.
    for (const auto& [menu, index] : items_)
        menu->items_[index].action = nullptr;
}

void Action::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // Every item showing this action, in any menu, is greyed or restored natively; items added
    // later take the current state in addAction.
    for (const auto& [menu, index] : items_)
        menu->native_.setItemEnabled(index, enabled);
}

void Action::execute()
{
    if (enabled_)
        OnExecute();
}

Menu::Menu(const Form& form, backend::NativeMenu& native,
           std::unique_ptr<backend::NativeMenu> owned)
    : form_(form), owned_(std::move(owned)), native_(native)
{
}

Menu::~Menu()
{
    // Removes this menu's places from each action still attached, so that action's setEnabled and
    // destructor never touch this menu once it is gone.
    for (const MenuItem& item : items_)
        if (item.action)
            std::erase_if(item.action->items_,
                          [this](const auto& place) { return place.first == this; });
}

Menu& Menu::addSubmenu(const std::string& caption)
{
    // The lambda captures the submenu's index, which is the slot the emplace_back below fills. The
    // vector holds unique_ptrs, so each Menu stays put when the vector grows.
    auto native = native_.addSubmenu(caption, [this, at = submenus_.size()](std::size_t index) {
        submenus_[at]->chosen(index);
    });
    backend::NativeMenu& shown = *native;
    Menu* submenu =
        submenus_.emplace_back(std::make_unique<Menu>(form_, shown, std::move(native))).get();
    items_.push_back({caption, nullptr, submenu});
    return *submenu;
}

void Menu::addAction(Action& action)
{
    native_.addItem(action.caption(), action.enabled());
    // The item's index is items_.size() before the push_back, which is the place the item takes.
    action.items_.emplace_back(this, items_.size());
    items_.push_back({action.caption(), &action, nullptr});
}

// An index out of range, an entry without an action (a submenu), or any open box makes the choice
// do nothing; execute still checks whether the action is enabled.
void Menu::chosen(std::size_t index)
{
    // Whatever chose it: a screen reader may still reach the items of a form under a box.
    if (index < items_.size() && items_[index].action && desktop().boxesOpen == 0)
        items_[index].action->execute();
}

MenuBar::MenuBar(Form& parent, std::string name, const Rect& bounds, const Font& font)
    : Control(parent, std::move(name), bounds)
{
    auto native = backend::createMenuBar(backend::nativeOf(parent), shownBounds(), parent.scale().shown(font),
                                         [this](std::size_t index) { menu_->chosen(index); },
                                         *this);
    // The reference is taken before native is moved into attach.
    backend::NativeMenu& shown = native->items();
    attach(std::move(native));
    // Given no owned pointer: its native items belong to the bar attached above.
    menu_ = std::make_unique<Menu>(parent, shown, nullptr);
    setFont(font);
}

MenuBar::~MenuBar() = default;

} // namespace platform
