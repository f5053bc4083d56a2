// Actions, and the menu bar that shows them.
#pragma once

#include "platform/control.h"
#include "platform/event.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace backend {
class NativeMenu;
} // namespace backend

class Menu;

// A command that menu items show. Choosing an item executes its action; a disabled action's
// items are greyed and do nothing.
class Action : public Component {
public:
    Action(Form& owner, std::string name, const std::string& caption);
    ~Action() override;

    std::string caption() const { return caption_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // What choosing one of its items does: runs OnExecute when the action is enabled.
    void execute();

    Event<> OnExecute;

private:
    friend class Menu;

    std::string caption_;
    bool enabled_ = true;
    // Where its items are: a menu and the item's place in it.
    std::vector<std::pair<Menu*, std::size_t>> items_;
};

// An entry of a menu: an action, or a submenu under a caption.
struct MenuItem {
    std::string caption;
    Action* action = nullptr;
    Menu* submenu = nullptr;
};

// A list of items, shown as a drop-down or as the bar itself.
class Menu {
public:
    // The menu of the form's bar shown by `native`, which it owns when `owned`.
    Menu(const Form& form, backend::NativeMenu& native, std::unique_ptr<backend::NativeMenu> owned);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    Menu& addSubmenu(const std::string& caption);
    void addAction(Action& action);

    const std::vector<MenuItem>& items() const { return items_; }

private:
    friend class Action;
    friend class MenuBar;

    // The user chose the item at `index`.
    void chosen(std::size_t index);

    const Form& form_;
    std::unique_ptr<backend::NativeMenu> owned_;
    backend::NativeMenu& native_;
    std::vector<std::unique_ptr<Menu>> submenus_;
    std::vector<MenuItem> items_;
};

// The form's menu bar: its entries follow each other with no gap, in the desktop's menu
// colours. An action on the bar itself is chosen by a click on its caption.
//
// Where the system gives a window a menu bar of its own, above the client area (Win32), the
// bar is that one: its stored place at the top of the form becomes the native bar's, the
// client area is that much shorter, and the form's own controls keep their stored positions
// while their windows lie that much higher. The font asked for is then the system's menu
// font. Elsewhere (Qt) the bar is a control at its stored place in the client area.
class MenuBar : public Control {
public:
    MenuBar(Form& parent, std::string name, const Rect& bounds, const Font& font);
    ~MenuBar() override;

    Menu& menu() { return *menu_; }
    const Menu& menu() const { return *menu_; }

private:
    std::unique_ptr<Menu> menu_;
};

} // namespace platform
