// What the tests of what only the page shows may ask of the browser back end: where the
// page's frames draw a control, the page's own keys, and the box open over the forms.
#pragma once

#include "platform/values.h"

#include <string>
#include <vector>

namespace platform {
class Control;
class MenuBar;
}

namespace platform::testing {

// From the next frame on, the place in its parent at which each frame draws `control`, read
// once the frame's ticks are handled: for the timers started before this call.
void watchFrames(const Control& control);

// The places drawn since watchFrames, one a frame, up to the frame being drawn now, which
// shows what was handled before this call; the watching ends.
std::vector<Point> framesWatched();

// Keys by the browser's names ("Alt", "Shift", "F10", "Escape", "Tab"), pressed down in turn
// and let go in the reverse order, as a chord is: {"Alt", "Shift"} is Alt+Shift, {"F10"} F10
// alone.
void pressChord(const std::vector<std::string>& keys);

// A screen reader's focus put on the control, wherever the keyboard's is.
void focusAsReader(const Control& control);
// The focus leaves the page for the browser's own parts, and Tab brings it back in.
void tabFromOutside();
// A click on the bar's entry at `entry`, counted from 0; whether a submenu of a bar is open;
// whether an entry or an item of a menu holds the keyboard's focus.
void clickBarEntry(const MenuBar& bar, int entry);
bool menuOpen();
bool menuFocused();

// Of the newest box open in the page: whether there is one; whether it holds the focus;
// whether it lies over all else at its middle; whether screen readers are told that it is
// modal, all else out of reach.
bool boxOpen();
bool boxFocused();
bool boxOnTop();
bool boxModalToReaders();
// The newest box as screen readers are told it: its node's role, name and description, the
// text of its own that they are offered, whether they are offered its caption's text and its
// close box, and whether its "OK" is focused.
struct BoxToReaders {
    std::string role;
    std::string name;
    std::string description;
    // The element that holds its texts, which readers speak as it comes: its role and name.
    std::string alertRole;
    std::string alertName;
    std::string text;
    bool captionOffered = false;
    bool closeOffered = false;
    bool okFocused = false;
};
BoxToReaders boxToReaders();
// The texts that the forms' live regions hold now, as screen readers are offered them.
std::vector<std::string> liveRegionsHold();
// The name and the description that the control's own node gives screen readers, as one
// reads them: the name whole, the description apart from what the name tells.
std::string ownNameToReaders(const Control& control);
std::string ownDescriptionToReaders(const Control& control);
// A click on the newest box's "OK"; the newest box closed by its close box's own default
// action, for a test that goes on whatever the box took.
void clickBoxOk();
void closeBox();

} // namespace platform::testing
