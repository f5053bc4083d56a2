// The menu bar on Win32: the window's own menu, its items commanded by id.
#include "platform/win32/native.h"

namespace platform {
namespace win32 {
namespace {

// The items of a menu of the form's bar, numbered as the layer numbers them.
class MenuItems : public backend::NativeMenu {
public:
    MenuItems(HMENU menu, FormWindow& form, backend::ItemChosen chosen)
        : menu_(menu), form_(form), chosen_(std::move(chosen))
    {
    }
    ~MenuItems() override
    {
        for (const UINT id : commands_)
            form_.removeCommand(id);
    }

    std::unique_ptr<backend::NativeMenu> addSubmenu(const std::string& caption,
                                                    backend::ItemChosen chosen) override
    {
        // Destroyed with the bar.
        const HMENU submenu = CreatePopupMenu();
        AppendMenuW(menu_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu),
                    widen(caption).c_str());
        form_.redrawBar();
        return std::make_unique<MenuItems>(submenu, form_, std::move(chosen));
    }
    void addItem(const std::string& caption, bool enabled) override
    {
        const std::size_t index = static_cast<std::size_t>(GetMenuItemCount(menu_));
        const UINT id = form_.addCommand([this, index] { chosen_(index); });
        commands_.push_back(id);
        // An item straight on the bar has no submenu; it works as any other.
        AppendMenuW(menu_, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id,
                    widen(caption).c_str());
        form_.redrawBar();
    }
    void setItemEnabled(std::size_t item, bool enabled) override
    {
        EnableMenuItem(menu_, static_cast<UINT>(item),
                       MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
        form_.redrawBar();
    }

private:
    HMENU menu_;
    FormWindow& form_;
    backend::ItemChosen chosen_;
    std::vector<UINT> commands_;
};

class MenuBarWindow : public backend::NativeMenuBar {
public:
    MenuBarWindow(FormWindow& form, const Rect& bounds, backend::ItemChosen chosen)
        : form_(form), bar_(CreateMenu()), items_(bar_, form, std::move(chosen))
    {
        form_.setMenu(bar_, bounds.top + bounds.height);
    }
    ~MenuBarWindow() override
    {
        form_.setMenu(nullptr, 0);
        DestroyMenu(bar_);
    }

    // The bar is the system's, in its menu font, at its place above the client area.
    void setBounds(const Rect&) override {}
    void setFont(const Font&) override {}
    void setVisible(bool) override {}
    void setEnabled(bool) override {}
    void takeFocus() override {}
    // Screen readers read the system's bar as it is, and its keys are the system's menu loop's.
    void setAccessibility(const Accessibility&) override {}
    void setKeys(KeySet) override {}

    backend::NativeMenu& items() override { return items_; }

private:
    FormWindow& form_;
    HMENU bar_;
    MenuItems items_;
};

} // namespace
} // namespace win32

namespace backend {

std::unique_ptr<NativeMenuBar> createMenuBar(NativeForm& form, const Rect& bounds, const Font&,
                                             ItemChosen chosen, WindowEvents&)
{
    return std::make_unique<win32::MenuBarWindow>(dynamic_cast<win32::FormWindow&>(form), bounds,
                                                  std::move(chosen));
}

} // namespace backend
} // namespace platform
