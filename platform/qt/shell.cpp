// Starting programs as separate processes, never through a command shell.
#include "platform/backend.h"

#include "platform/qt/native.h"
#include "platform/system_error.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>

namespace platform::backend {
namespace {

// The reason a file cannot be run, in the system's words, or nothing when it looks runnable.
QString reasonNotRunnable(const QFileInfo& file)
{
    if (!file.exists())
        return qt::toQt(describeSystemError(ENOENT));
    if (file.isDir() || !file.isExecutable())
        return qt::toQt(describeSystemError(EACCES));
    return {};
}

} // namespace

std::optional<StartFailure> startProgram(const std::string& file, NativeForm*)
{
    const QString path = QDir::current().absoluteFilePath(qt::toQt(file));
    QString reason = reasonNotRunnable(QFileInfo(path));
    if (reason.isEmpty()) {
        QProcess process;
        process.setProgram(path);
        if (process.startDetached())
            return std::nullopt;
        reason = process.errorString();
    }
    return StartFailure{qt::fromQt(path), qt::fromQt(reason)};
}

} // namespace platform::backend
