// What the layer knows of the program's whole desktop: its forms, which one is the main form
// and which was active last, the boxes open over them, the control under the pointer and the
// message loop. Only the layer and the back ends' test drivers include this.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

class Control;
class Form;

struct Desktop {
    std::vector<Form*> forms;
    // The first form made; its closing ends the loop.
    Form* mainForm = nullptr;
    // The form that was active last, while it shows, for boxes that come while none of ours
    // is active.
    Form* lastActiveForm = nullptr;
    Control* hoveredControl = nullptr;
    bool loopRunning = false;
    bool loopEnding = false;
    // How many forms are being destroyed, one inside another's handler at most.
    int formsBeingDestroyed = 0;
    // How many native events are being reported, one inside another's handlers.
    int reportsRunning = 0;
    // What the handlers running now announced, for screen readers to speak once they are
    // done, in the order announced.
    std::vector<std::pair<Form*, std::string>> announcements;
    // The boxes open now, one inside another's handler. Each is modal to every form, as the
    // page and Qt make it: nothing activates a control of any form while one is open.
    int boxesOpen = 0;

    // The form that boxes belong to now: the active one, or the last active while it shows.
    Form* boxOwner() const;
    // Ends the running loop; outside a loop, as in a form test, there is nothing to end.
    void endLoop();
};

Desktop& desktop();

} // namespace platform
