// The layer's account of the program's forms, and the loop that ends with the main form.
#include "platform/desktop.h"

#include "platform/backend.h"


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

void Desktop::endLoop()
{
    if (!loopRunning || loopEnding)
        return;
    loopEnding = true;
    backend::quitLoop();
}

} // namespace platform
