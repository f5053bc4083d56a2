// Drives a form as a user would, for the form tests that run on every back end.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menu.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Application;
}

namespace platform::testing {

// The application object that the form tests' main created, for a test that runs the
// message loop itself.
Application& testApplication();

using platform::Key;
using platform::Modifiers;
enum class MouseButton { Primary, Secondary, Middle };

// What screen readers are told of a control, read through the system's accessibility
// interface as a screen reader reads it.
enum class ReaderRole { Window, Label, Field, Button, Panel, Image, MenuBar, Other };

struct ReaderView {
    ReaderRole role = ReaderRole::Other;
    std::string name;
    std::string description;
    // A field's text as a screen reader reads it, wherever its caret stands.
    std::string value;
    // Offered as on the screen, not hidden from screen readers.
    bool offered = false;
    // Usable, not greyed.
    bool available = false;
    // A default action clicks it.
    bool clickable = false;
    // Taken for the focus: the control that holds it, or the caption that the keyboard reached.
    bool focused = false;
};

class Driver {
public:
    // Shows the form and waits until it is the active window.
    explicit Driver(Form& form);

    Form& form() const { return form_; }

    // The component of that name; a test that names a missing one fails.
    template <typename ComponentType = Control>
    ComponentType& find(std::string_view name) const
    {
        if (auto* found = dynamic_cast<ComponentType*>(form_.findComponent(name)))
            return *found;
        throw std::logic_error("no component " + std::string(name) + " of that class");
    }

    // A click at the middle of the control with the given pointer button.
    void click(std::string_view control, MouseButton button = MouseButton::Primary);
    // Presses the primary button at the middle of the control and releases it outside, as a
    // user who slides off a caption to take the click back.
    void pressAndSlideOff(std::string_view control);
    // Presses the primary button at the middle of one control and releases it at the middle
    // of another, as a user who presses beside a caption and slides onto it.
    void pressAndSlideOnto(std::string_view from, std::string_view to);
    // Chooses the action's item in the menu, as the user does: through the bar and each
    // submenu on the way. A test that names an action in no menu fails.
    void choose(std::string_view action);

    // Keys go to whatever holds the keyboard focus, as on a keyboard: the focused control,
    // or the form itself. A key is pressed with the modifiers `held` down around it, BackTab
    // as Tab with Shift.
    void type(std::string_view utf8Text);
    void press(Key key, Modifiers held = {});

    // What the native windows show, in the screen's pixels (a toolkit's own where it scales
    // windows itself). Bounds are in the parent's client area as the layer places controls:
    // the form's are its client area, with its menu bar's place included.
    Rect shownBounds(const Control& control) const;
    int shownFontHeight(const Control& control) const;
    // The width of the label's caption and the height of its line, in the label's own font.
    Size shownCaptionSize(const Label& label) const;
    // Whether every entry of the form's menu bar lies in one row.
    bool menuBarInOneRow() const;
    // Whether the action's item shows as usable in its menu, not greyed. A test that names an
    // action in no menu fails.
    bool itemShownEnabled(std::string_view action) const;
    // Device pixels per pixel of the windows: more than 1 where the toolkit scales them.
    double devicePixelRatio() const;
    // What the control shows, in device pixels, as the screen shows it: those wholly within
    // its bounds, from the top-left one.
    Picture shownPixels(const Control& control) const;

    // The name of the control that holds the focus, or the form's own when it holds it.
    std::string focusedName() const;

    ReaderView readerView(const Control& control) const;
    ReaderView readerView(std::string_view control) const { return readerView(find(control)); }
    // What screen readers were given to announce since the driver was made or last asked,
    // oldest first: only what they heard from this form's window, as they tell which window
    // spoke; another form's announcements are its own driver's.
    std::vector<std::string> takeAnnouncements();
    // The names of what screen readers were told took the focus since the driver was made or
    // last asked, oldest first: each is spoken as it comes.
    std::vector<std::string> takeFocusMoves();
    // A screen reader's default action on the control, as its own command gives it.
    void doDefaultAction(std::string_view control);

    // Another window of the program becomes active, then this form again; `whileAway` runs
    // while the other one is active.
    void activateAwayAndBack(const std::function<void()>& whileAway = {});

    // Runs the message loop for about `milliseconds`, or until `done` holds.
    void processEvents(int milliseconds = 0);
    // For about `milliseconds` the program takes none of its events, as while a long handler
    // runs: the input and the timers' ticks that come meanwhile wait for the loop.
    void holdEvents(int milliseconds);
    bool waitUntil(const std::function<bool()>& done, int timeoutMs);

private:
    // Waits until the form is the active window: a test would go on against another one.
    void waitUntilActive();
    // The path of item positions from the bar to the action's item.
    std::vector<std::size_t> menuPath(const Action& action) const;

    Form& form_;
};

} // namespace platform::testing
