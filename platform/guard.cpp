// The guard: the error box of a failure, and no event while a form is being destroyed.
#include "platform/guard.h"

#include "platform/desktop.h"
#include "platform/dialogs.h"

#include <exception>

namespace platform {

void showCurrentFailure() noexcept
{
    try {
        throw;
    } catch (const std::exception& failure) {
        ShowError(failure.what());
    } catch (...) {
        ShowError("Unknown failure");
    }
}

namespace backend {

bool deliveringEvents()
{
    return desktop().formsBeingDestroyed == 0;
}

} // namespace backend
} // namespace platform
