// The guard: the error box of a failure, no event while a form is being destroyed, and the
// reports running one inside another.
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

ReportNesting::ReportNesting() noexcept : outermost_(desktop().reportsRunning++ == 0) {}

ReportNesting::~ReportNesting()
{
    --desktop().reportsRunning;
}

} // namespace backend
} // namespace platform
