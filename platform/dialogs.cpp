// Message and error boxes on Qt's QMessageBox, centred on the primary screen.
#include "dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace platform {
namespace {

QString& titleStorage()
{
    static QString title;
    return title;
}

BoxRecorder* activeRecorder = nullptr;

QString defaultTitle()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString stem = name.section(u'.', 0, 0);
    return stem.left(1) + stem.mid(1).toLower();
}

QString withLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

QString withClosingFullStop(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void execCentred(QMessageBox& box)
{
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        box.move(screen->geometry().center() - box.rect().center());
    box.exec();
}

} // namespace

void setApplicationTitle(const QString& title)
{
    titleStorage() = title;
}

QString applicationTitle()
{
    return titleStorage().isEmpty() ? defaultTitle() : titleStorage();
}

void showBox(BoxKind kind, const QString& text, QWidget* owner)
{
    if (activeRecorder) {
        activeRecorder->boxes_.push_back({kind, applicationTitle(), text, owner});
        if (activeRecorder->onShow)
            activeRecorder->onShow(activeRecorder->boxes_.back());
        return;
    }
    QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    applicationTitle(), withLineBreaks(text), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    execCentred(box);
}

void ShowMessage(const QString& text)
{
    showBox(BoxKind::Message, text, nullptr);
}

void ShowError(const QString& message, QWidget* owner)
{
    showBox(BoxKind::Error, withClosingFullStop(message), owner);
}

BoxRecorder::BoxRecorder()
{
    activeRecorder = this;
}

BoxRecorder::~BoxRecorder()
{
    activeRecorder = nullptr;
}

} // namespace platform
