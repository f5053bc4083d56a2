// Starting programs as separate processes, never through a command shell.
#include "shell.h"

#include "dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// The reason a file cannot be run, in the system's words, or nothing when it looks runnable.
QString reasonNotRunnable(const QFileInfo& file)
{
    if (!file.exists())
        return QString::fromLocal8Bit(std::strerror(ENOENT));
    if (file.isDir() || !file.isExecutable())
        return QString::fromLocal8Bit(std::strerror(EACCES));
    return {};
}

} // namespace

QString programFile(const QString& shellName)
{
#ifdef Q_OS_WIN
    return shellName;
#else
    QString name = QString(shellName).replace(u'\\', u'/');
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
#endif
}

void ShellExecute(QWidget* owner, const QString& shellName)
{
    const QString path = QDir::current().absoluteFilePath(programFile(shellName));
    QString reason = reasonNotRunnable(QFileInfo(path));
    if (reason.isEmpty()) {
        QProcess process;
        process.setProgram(path);
        if (process.startDetached())
            return;
        reason = process.errorString();
    }
    ShowError(QStringLiteral("Cannot start \"%1\". %2").arg(QDir::toNativeSeparators(path), reason),
              owner);
}

} // namespace platform
