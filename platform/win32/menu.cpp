// Actions and the menu bar on Win32: the window's own menu, its items commanded by id.
#include "platform/win32/native.h"

#include "platform/backend.h"
#include "platform/failure.h"

#include <map>

namespace platform {
namespace win32 {
namespace {

std::map<UINT, Action*>& actions()
{
    static std::map<UINT, Action*> byId;
    return byId;
}

UINT nextActionId()
{
    // Menu commands are 16-bit; ids below 100 are left to the system's own.
    static UINT next = 100;
    if (next > 0xFFFF)
        throw Failure("Too many actions");
    return next++;
}

// Before a form first shows, its bar is laid out and drawn by the fitting of its frame.
void redrawBar(HWND window)
{
    const Control::Native* form = nativeOf(window);
    if (!form || form->shownOnce)
        DrawMenuBar(window);
}

void showItemState(const Action::Native& action)
{
    for (const Action::Native::Place& place : action.places) {
        EnableMenuItem(place.menu, action.id,
                       MF_BYCOMMAND | (action.enabled ? MF_ENABLED : MF_GRAYED));
        redrawBar(place.window);
    }
}

} // namespace

Action* actionWithId(UINT id)
{
    const auto found = actions().find(id);
    return found == actions().end() ? nullptr : found->second;
}

} // namespace win32

using namespace win32;

Action::Action(Form&, std::string name, const std::string& caption)
    : Component(std::move(name)), native_(std::make_unique<Native>())
{
    native_->id = nextActionId();
    native_->caption = caption;
    actions()[native_->id] = this;
}

Action::~Action()
{
    actions().erase(native_->id);
}

std::string Action::caption() const
{
    return native_->caption;
}

bool Action::enabled() const
{
    return native_->enabled;
}

void Action::setEnabled(bool enabled)
{
    native_->enabled = enabled;
    showItemState(*native_);
}

Menu::Menu(std::unique_ptr<Native> native) : native_(std::move(native)) {}

Menu::~Menu() = default;

// On Win32 the bar is the window's menu and lies above the client area, not in it. The
// control keeps the bounds it was given, (0, 0) and its 25 pixels of height at the top of the
// form; the form's other controls keep their positions in that same client area, and their
// windows are placed that many pixels higher, in the client area below the real bar. The
// frame is sized so that the area below the bar is as high as the form's rest.
MenuBar::MenuBar(Form& parent, std::string name, const Rect& bounds, const Font&)
    : Control(parent, std::move(name),
              [&] {
                  auto native = std::make_unique<Control::Native>();
                  native->kind = ControlKind::MenuBar;
                  native->parent = &parent;
                  native->bounds = bounds;
                  native->font = parent.native().font;
                  return native;
              }()),
      menu_(std::make_unique<Menu>(
          std::make_unique<Menu::Native>(Menu::Native{CreateMenu(), parent.native().window})))
{
    Control::Native& formNative = parent.native();
    SetMenu(formNative.window, menu_->native().menu);
    formNative.barHeight = bounds.top + bounds.height;
    // Only the form's own children sit higher by the bar; those inside them keep their place.
    for (Component* component : parent.components())
        if (auto* control = dynamic_cast<Control*>(component);
            control && control != this && inForm(control->native()))
            placeWindow(control->native());
    fitFrame(parent);
}

MenuBar::~MenuBar()
{
    Form& owner = form();
    SetMenu(owner.native().window, nullptr);
    DestroyMenu(menu_->native().menu);
    owner.native().barHeight = 0;
}

namespace backend {

std::unique_ptr<Menu> addSubmenu(Menu::Native& menu, const std::string& caption)
{
    const HMENU submenu = CreatePopupMenu();
    AppendMenuW(menu.menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu),
                widen(caption).c_str());
    redrawBar(menu.window);
    return std::make_unique<Menu>(std::make_unique<Menu::Native>(Menu::Native{submenu, menu.window}));
}

void addAction(Menu::Native& menu, Action& action)
{
    Action::Native& native = action.native();
    // An action straight on the bar is an item without a submenu; it works as any other.
    AppendMenuW(menu.menu, MF_STRING | (native.enabled ? MF_ENABLED : MF_GRAYED), native.id,
                widen(native.caption).c_str());
    native.places.push_back({menu.menu, menu.window});
    redrawBar(menu.window);
}

} // namespace backend
} // namespace platform
