// Controls and window settings on Qt Widgets.
#include "controls.h"

#include <algorithm>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace platform {
namespace {

bool holdsFocus(QWidget* control)
{
    QWidget* focused = control->window()->focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

void passFocusToForm(QWidget* control)
{
    if (holdsFocus(control))
        control->window()->setFocus(Qt::OtherFocusReason);
}

} // namespace

QFont makeFont(const QStringList& families, int pixelHeight, bool bold)
{
    // The family is chosen here, once: a font that names a missing family sends Qt on a
    // costly search for a stand-in each time the font is first used.
    const QStringList candidates = families + QStringList{QStringLiteral("DejaVu Sans"),
                                                          QStringLiteral("Liberation Sans")};
    const auto installed = std::find_if(candidates.cbegin(), candidates.cend(),
                                        [](const QString& family) {
                                            return QFontDatabase::hasFamily(family);
                                        });
    QFont font(installed == candidates.cend() ? QString() : *installed);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void makeFixedWindow(QWidget* window, const QString& caption, QSize clientSize,
                     const QColor& colour)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    // Qt never leaves a title bar empty: it would show the program's name instead. A blank
    // shows no text.
    window->setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
    window->setFixedSize(clientSize);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void setControlShown(QWidget* control, bool shown)
{
    if (!shown)
        passFocusToForm(control);
    control->setVisible(shown);
}

void setControlEnabled(QWidget* control, bool enabled)
{
    if (!enabled)
        passFocusToForm(control);
    control->setEnabled(enabled);
}

void setFontColour(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextChild();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

void Edit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter)
        emit keyPress(QChar(u'\r'));
    else if (!event->text().isEmpty())
        emit keyPress(event->text().front());
    QLineEdit::keyPressEvent(event);
}

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setCaption(caption);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    if (isVisible())
        adjustSize();
}

void Label::showEvent(QShowEvent* event)
{
    adjustSize();
    QLabel::showEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void Label::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    emit mouseEnter();
}

void Label::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    emit mouseLeave();
}

} // namespace platform
