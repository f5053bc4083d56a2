// The menu bar in the page: a bar of the page's own elements at its stored place in the form,
// with submenus that open below it, by the pointer and by the keyboard.
#include "platform/web/native.h"

namespace platform {
namespace web {
namespace {

// The bar is made in the form's element at the given bounds. Its number becomes both the
// MenuBarWindow's and its top-level items'.
EM_JS(int, makeMenuBar, (int form, int left, int top, int width, int height), {
    return Web.createMenuBar(form, left, top, width, height);
});
// The submenu gets a number of its own, and its Chosen events arrive under that number.
EM_JS(int, makeSubmenu, (int menu, const char* caption), {
    return Web.createSubmenu(menu, Web.text(caption));
});
EM_JS(void, addMenuItem, (int menu, const char* caption, bool enabled), {
    Web.addMenuItem(menu, Web.text(caption), enabled);
});
EM_JS(void, enableMenuItem, (int menu, int item, bool enabled), {
    Web.setMenuItemEnabled(menu, item, enabled);
});

// The items of the bar or of a submenu, numbered as the layer numbers them.
class MenuItems : public backend::NativeMenu {
public:
    // MenuItems registers no receiver. Either MenuBarWindow or Submenu forwards each Chosen event
    // to chosen().
    MenuItems(int element, backend::ItemChosen chosen) : menu_(element), chosen_(std::move(chosen)) {}

    std::unique_ptr<backend::NativeMenu> addSubmenu(const std::string& caption,
                                                    backend::ItemChosen chosen) override;
    void addItem(const std::string& caption, bool enabled) override
    {
        addMenuItem(menu_, caption.c_str(), enabled);
    }
    void setItemEnabled(std::size_t item, bool enabled) override
    {
        enableMenuItem(menu_, static_cast<int>(item), enabled);
    }
    // The page's item number is passed on as a size_t index, so item 2 calls chosen_(2).
    void chosen(int item) const { chosen_(static_cast<std::size_t>(item)); }

private:
    int menu_;
    backend::ItemChosen chosen_;
};

// A Submenu is registered under its element while it lives. Destroying it unregisters it and
// removes its element from the page through ~Receiver.
class Submenu : public MenuItems, public Receiver {
public:
    Submenu(int element, backend::ItemChosen chosen)
        : MenuItems(element, std::move(chosen)), Receiver(element)
    {
    }

    // Every event other than Chosen is dropped here, and the second value is unused.
    void receive(Event event, int item, int) override
    {
        if (event == Event::Chosen)
            chosen(item);
    }
};

std::unique_ptr<backend::NativeMenu> MenuItems::addSubmenu(const std::string& caption,
                                                           backend::ItemChosen chosen)
{
    // The caller owns the returned submenu; its receiver lives exactly as long as that ownership.
    return std::make_unique<Submenu>(makeSubmenu(menu_, caption.c_str()), std::move(chosen));
}

class MenuBarWindow : public Element<backend::NativeMenuBar> {
public:
    MenuBarWindow(int element, backend::ItemChosen chosen, backend::WindowEvents& events)
        : Element(element, events), items_(element, std::move(chosen))
    {
    }

    backend::NativeMenu& items() override { return items_; }
    // Chosen goes to the top-level items' callback, and every other event goes through deliver to
    // the layer's events.
    void receive(Event event, int first, int second) override
    {
        if (event == Event::Chosen)
            items_.chosen(first);
        else
            Element::receive(event, first, second);
    }

private:
    // Shares the bar's element number but registers nothing, so only the bar receives that
    // number's events.
    MenuItems items_;
};

} // namespace
} // namespace web

namespace backend {

using namespace web;

std::unique_ptr<NativeMenuBar> createMenuBar(NativeForm& form, const Rect& bounds,
                                             const Font& font, ItemChosen chosen,
                                             WindowEvents& events)
{
    // elementOf requires the form to be one of this back end's Receivers.
    auto native = std::make_unique<MenuBarWindow>(
        makeMenuBar(elementOf(form), bounds.left, bounds.top, bounds.width, bounds.height),
        std::move(chosen), events);
    // The font is set after construction, the same order placed uses for controls.
    native->setFont(font);
    return native;
}

} // namespace backend
} // namespace platform
