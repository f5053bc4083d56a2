// The error box of the guard.
#include "platform/event.h"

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

} // namespace platform
