// Actions, and the menu bar that shows them.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// A command that menu items show. Choosing an item executes its action; a disabled action's
// items are greyed and do nothing.
class Action : public Component {
public:
    struct Native;

    Action(Form& owner, std::string name, const std::string& caption);
    ~Action() override;

    std::string caption() const;
    bool enabled() const;
    void setEnabled(bool enabled);

    // What choosing one of its items does: runs OnExecute when the action is enabled.
    void execute();

    Event<> OnExecute;

    Native& native() const { return *native_; }

private:
    std::unique_ptr<Native> native_;
};

class Menu;

// An entry of a menu: an action, or a submenu under a caption.
struct MenuItem {
    std::string caption;
    Action* action = nullptr;
    Menu* submenu = nullptr;
};

// A list of items, shown as a drop-down or as the bar itself.
class Menu {
public:
    struct Native;

    explicit Menu(std::unique_ptr<Native> native);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    Menu& addSubmenu(const std::string& caption);
    void addAction(Action& action);

    const std::vector<MenuItem>& items() const { return items_; }
    Native& native() const { return *native_; }

private:
    std::unique_ptr<Native> native_;
    std::vector<std::unique_ptr<Menu>> submenus_;
    std::vector<MenuItem> items_;
};

// The form's menu bar: its entries follow each other with no gap, in the desktop's menu
// colours. An action on the bar itself is chosen by a click on its caption.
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
