// The layer's account of the program's forms, and the loop that ends with the main form.
#include "platform/desktop.h"

#include "platform/backend.h"

#include <algorithm>

namespace platform {

Desktop& desktop()
{
    static Desktop state;
    return state;
}

Form* Desktop::boxOwner() const
{
    for (Form* form : forms)
        if (backend::nativeOf(*form).active())
            return form;
    return lastActiveForm;
}

bool Desktop::blockedByBox(const Form& form) const
{
    return std::any_of(boxOwners.begin(), boxOwners.end(),
                       [&form](const Form* owner) { return !owner || owner == &form; });
}

void Desktop::endLoop()
{
    if (!loopRunning || loopEnding)
        return;
    loopEnding = true;
    backend::quitLoop();
}

} // namespace platform
