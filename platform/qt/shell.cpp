// Starting programs as separate processes, never through a command shell.
#include "platform/shell.h"

#include "platform/dialogs.h"
#include "platform/qt/native.h"
#include "platform/system_error.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>

namespace platform {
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

std::string programFile(std::string_view shellName)
{
    QString name = qt::toQt(std::string(shellName)).replace(u'\\', u'/');
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return qt::fromQt(name);
}

void startProgram(std::string_view shellName)
{
    const QString path = QDir::current().absoluteFilePath(qt::toQt(programFile(shellName)));
    QString reason = reasonNotRunnable(QFileInfo(path));
    if (reason.isEmpty()) {
        QProcess process;
        process.setProgram(path);
        if (process.startDetached())
            return;
        reason = process.errorString();
    }
    ShowError(qt::fromQt(QStringLiteral("Cannot start \"%1\". %2").arg(path, reason)));
}

} // namespace platform
