// The error box of the guard.
#include "guard.h"

#include "dialogs.h"

#include <exception>

namespace platform {

void showCurrentFailure() noexcept
{
    try {
        throw;
    } catch (const std::exception& failure) {
        ShowError(QString::fromUtf8(failure.what()));
    } catch (...) {
        ShowError(QStringLiteral("Unknown failure"));
    }
}

} // namespace platform
