// The one guard that every handler and every native event runs through: no failure leaves
// the event loop, it is shown in the error box.
#pragma once

#include "platform/announcements.h"

namespace platform {

// Shows the failure that is being handled in the error box.
void showCurrentFailure() noexcept;

namespace backend {

// False while a form is being destroyed.
bool deliveringEvents();

// Runs what a native event leads to in the layer, inside the guard. What a form's
// destruction sets off (a toolkit tells the control left under the pointer that it came in)
// is dropped: the form's controls and handlers are half gone by then.
template <typename Reaction>
void report(Reaction&& reaction) noexcept
{
    if (!deliveringEvents())
        return;
    try {
        reaction();
        speakAnnouncements();
    } catch (...) {
        showCurrentFailure();
    }
}

} // namespace backend
} // namespace platform
