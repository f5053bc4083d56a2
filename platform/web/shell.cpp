// Starting a program in the page: its own page in a window of its own, given nothing but the
// folder that stands for the current directory, as a program started by the desktop's shell
// inherits it.
#include "platform/web/native.h"

#include "platform/system_error.h"

#include <cerrno>
#include <filesystem>

namespace platform::backend {
namespace {

// Opens the program's page, beside the folder that stands for the current directory, when it
// exists; tells whether it did.
EM_ASYNC_JS(bool, openProgramPage, (const char* file), {
    var address = new URL(Web.text(file) + '.html', Web.directory()).href;
    var found = false;
    try {
        found = (await fetch(address, {method: 'HEAD', cache: 'no-store'})).ok;
    } catch (error) {
    }
    if (found)
        window.open(address + '?directory=' + encodeURIComponent(Web.directory()), '_blank');
    return found;
});

} // namespace

// The page is found by its address, but the program is named, as on the desktop, by its
// file's full path in the program's file system. A directory there cannot be started, as a
// POSIX system refuses to run one.
std::optional<StartFailure> startProgram(const std::string& file, NativeForm*)
{
    const std::filesystem::path path = std::filesystem::current_path() / file;
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        return StartFailure{path.string(), describeSystemError(EACCES)};
    if (openProgramPage(file.c_str()))
        return std::nullopt;
    return StartFailure{path.string(), describeSystemError(ENOENT)};
}

} // namespace platform::backend
