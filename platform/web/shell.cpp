// Starting a program in the page: its own page in a window of its own, given nothing but the
// folder that stands for the current directory, as a program started by the desktop's shell
// inherits it.
#include "platform/web/native.h"

#include "platform/system_error.h"

#include <cerrno>
#include <cstdlib>

namespace platform::backend {
namespace {

// The program's page as a full address when it exists and was opened; otherwise the
// address, after a tab that tells it was not found.
EM_ASYNC_JS(char*, openProgramPage, (const char* file), {
    var address = new URL(Web.text(file) + '.html', Web.directory()).href;
    var found = false;
    try {
        found = (await fetch(address, {method: 'HEAD', cache: 'no-store'})).ok;
    } catch (error) {
    }
    if (found)
        window.open(address + '?directory=' + encodeURIComponent(Web.directory()), '_blank');
    var told = (found ? '' : '\t') + decodeURI(address);
    var size = lengthBytesUTF8(told) + 1;
    var copy = _malloc(size);
    stringToUTF8(told, copy, size);
    return copy;
});

} // namespace

char folderSeparator()
{
    return '/';
}

std::string programSuffix()
{
    return {};
}

std::optional<StartFailure> startProgram(const std::string& file, NativeForm*)
{
    char* told = openProgramPage(file.c_str());
    const std::string address(told);
    std::free(told);
    if (address.empty() || address.front() != '\t')
        return std::nullopt;
    return StartFailure{address.substr(1), describeSystemError(ENOENT)};
}

} // namespace platform::backend
