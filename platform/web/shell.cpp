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
// exists; tells whether it did. Each name of the file's path is encoded, so that none reads as a
// query or a fragment, and only a page of the page's own origin is looked for. The page opens
// with no hold on this one; as the browser then tells nothing of the window, the page's
// existence, asked first, is what tells.
WEB_ASYNC_JS(bool, openProgramPage, (const char* file), false, {
    var address = new URL(Web.text(file).split('/').map(encodeURIComponent).join('/') + '.html', Web.directory());
    if (address.origin !== location.origin)
        return false;
    var found = false;
    try {
        found = (await fetch(address, {method: 'HEAD', cache: 'no-store'})).ok;
    } catch (unreachable) {
    }
    if (found)
        window.open(address.href + '?directory=' + encodeURIComponent(Web.directory()), '_blank', 'noopener');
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
