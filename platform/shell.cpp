// Starting a program the way the desktop shell opens a file: the name as this system spells
// it, the box's owner, and the error box when the system cannot start it.
#include "platform/shell.h"

#include "platform/backend.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

bool endsWithIgnoringCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size()
           && std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
                  return std::tolower(static_cast<unsigned char>(a))
                         == std::tolower(static_cast<unsigned char>(b));
              });
}

// How this system names program files: what separates folders, and the suffix a program
// file carries. Facts of the operating system, whatever toolkit draws the windows; a page's
// file system is a POSIX one.
#ifdef _WIN32
constexpr char folderSeparator = '\\';
constexpr std::string_view programSuffix = ".exe";
#else
constexpr char folderSeparator = '/';
constexpr std::string_view programSuffix = "";
#endif

} // namespace

std::string programFile(std::string_view shellName)
{
    std::string file(shellName);
    std::replace(file.begin(), file.end(), '\\', folderSeparator);
    constexpr std::string_view shellSuffix = ".exe";
    if (programSuffix != shellSuffix && endsWithIgnoringCase(file, shellSuffix))
        file.resize(file.size() - shellSuffix.size());
    return file;
}

void startProgram(std::string_view shellName)
{
    Form* owner = desktop().boxOwner();
    const auto failure = backend::startProgram(programFile(shellName),
                                               owner ? &backend::nativeOf(*owner) : nullptr);
    if (failure)
        ShowError("Cannot start \"" + failure->fullPath + "\". " + failure->reason);
}

} // namespace platform
