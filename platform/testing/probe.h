// What the layer's test driver asks of its back end, below every rule that the driver keeps
// itself: each back end's test_driver.cpp gives these with the rest of the driver.
#pragma once

namespace platform {
class Control;
class Form;
}

namespace platform::testing::probe {

// Shows the form of a new driver: what screen readers are told is heard from then on, as by
// one that has just come, and the input is as when a program starts. The driver then waits
// until the form is active.
void show(Form& form);

// Whether the control's native window holds the keyboard focus; false for one that has no
// window to hold it.
bool holdsFocus(const Control& control);
// Whether no window of the program holds the keyboard focus.
bool focusNowhere();

// Handles what the loop has next or, with nothing to handle, waits a few milliseconds for
// something to come; what the driver waits on is looked at between two of these.
void handleNext();

} // namespace platform::testing::probe
