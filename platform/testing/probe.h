// What the layer's test driver asks of its back end, below every rule that the driver keeps
// itself: each back end's test_driver.cpp gives these with the rest of the driver.
#pragma once

#include <string>
#include <utility>
#include <vector>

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

// What screen readers heard announced, each text with the form's window that spoke it, as the
// back end names that window; each form's driver takes its own, the rest wait for theirs.
template <typename Window>
class Heard {
public:
    void add(Window from, std::string text) { heard_.emplace_back(from, std::move(text)); }
    std::vector<std::string> take(Window from)
    {
        std::vector<std::string> taken;
        std::erase_if(heard_, [&](const auto& given) {
            if (given.first != from)
                return false;
            taken.push_back(given.second);
            return true;
        });
        return taken;
    }
    void clear() { heard_.clear(); }

private:
    std::vector<std::pair<Window, std::string>> heard_;
};

} // namespace platform::testing::probe
