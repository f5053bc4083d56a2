// The seam's side of the one guard that every handler and every native event runs through:
// no failure leaves the event loop, it is shown in the error box. A back end reports through
// it; the handlers' side is platform/event.h.
#pragma once

#include "platform/announcements.h"
#include "platform/backend.h"
#include "platform/dialogs.h"

namespace platform::backend {

// False while a form is being destroyed.
bool deliveringEvents();

// Counts the reports that run one inside another: a native call of a handler may send its
// window a message that the back end reports in turn.
class ReportNesting {
public:
    ReportNesting() noexcept;
    ~ReportNesting();
    ReportNesting(const ReportNesting&) = delete;
    ReportNesting& operator=(const ReportNesting&) = delete;
    bool outermost() const { return outermost_; }

private:
    bool outermost_;
};

// Runs what a native event leads to in the layer, inside the guard. What a form's
// destruction sets off (a toolkit tells the control left under the pointer that it came in)
// is dropped: the form's controls and handlers are half gone by then. What the handlers
// announce is spoken once the outermost report is done, as one text per form.
template <typename Reaction>
void report(Reaction&& reaction) noexcept
{
    if (!deliveringEvents())
        return;
    const ReportNesting nesting;
    try {
        reaction();
        if (nesting.outermost()) {
            settleFocus();
            speakAnnouncements();
        }
    } catch (...) {
        showCurrentFailure();
    }
}

} // namespace platform::backend
