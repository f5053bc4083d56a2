// Opening a program file the way the desktop shell does, as a process of its own.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The program file that a shell-style name such as "Data\Zazavado.exe" stands for here:
// the separator of this platform, and no ".exe" where programs carry no suffix.
std::string programFile(std::string_view shellName);

// The shell's ShellExecute with the verb "open": starts the program file, relative to the
// current directory, with no arguments and no working directory, so that it inherits the
// current directory. Nothing waits for it. When it cannot be started, the error box says
// `Cannot start "<full path>". <the system's description>.`
void startProgram(std::string_view shellName);

} // namespace platform
