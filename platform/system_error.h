// The system's own words for a failure, as every error box of the collection tells it.
#pragma once

#include <string>

namespace platform {

// The description of a system error code (errno's on POSIX, GetLastError's on Windows) in
// the system's own language, without a closing full stop.
std::string describeSystemError(unsigned long code);

} // namespace platform
