// The layer's account of the program's forms, and the loop that ends with the main form.
#include "platform/desktop.h"

#include "platform/backend.h"
#include "platform/form.h"

namespace platform {

Desktop& desktop()
{
    static Desktop state;
    return state;
}

Form* Desktop::boxOwner() const
{
    for (Form* form : forms)
        if (form->active())
            return form;
    if (lastActiveForm && lastActiveForm->visible())
        return lastActiveForm;
    return nullptr;
}

namespace backend {

bool deliveringEvents()
{
    return desktop().formsBeingDestroyed == 0;
}

} // namespace backend

void Desktop::endLoop()
{
    if (!loopRunning || loopEnding)
        return;
    loopEnding = true;
    backend::quitLoop();
}

} // namespace platform
