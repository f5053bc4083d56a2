// The seam's part of the guard: no event while a form is being destroyed, and the reports
// running one inside another.
#include "platform/guard.h"

#include "platform/desktop.h"

namespace platform::backend {

bool deliveringEvents()
{
    return desktop().formsBeingDestroyed == 0;
}

ReportNesting::ReportNesting() noexcept : outermost_(desktop().reportsRunning++ == 0) {}

ReportNesting::~ReportNesting()
{
    --desktop().reportsRunning;
}

} // namespace platform::backend
