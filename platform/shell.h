// Opening a program file the way the desktop shell does, as a process of its own.
#pragma once

#include <QString>

class QWidget;

namespace platform {

// The program file that a shell-style name such as "Data\Zazavado.exe" stands for here:
// the separator of this platform, and no ".exe" where programs carry no suffix.
QString programFile(const QString& shellName);

// Starts the program file, relative to the current directory, with no arguments; it
// inherits the current directory. Nothing waits for it. When it cannot be started, an error
// box owned by `owner` names the file and the reason.
void ShellExecute(QWidget* owner, const QString& shellName);

} // namespace platform
