// The controls and window settings that the forms of the collection expect of their platform.
#pragma once

#include "failure.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace platform {

inline const QColor clRed(255, 0, 0);
inline const QColor clGreen(0, 128, 0);
inline const QColor clLime(0, 255, 0);

// A font of the first installed family of `families`, else of a common sans-serif one.
QFont makeFont(const QStringList& families, int pixelHeight, bool bold = false);

// A window of fixed client size with only the close box in its title bar.
void makeFixedWindow(QWidget* window, const QString& caption, QSize clientSize,
                     const QColor& colour);
void centreOnScreen(QWidget* window);

// Hiding or disabling the control that holds the keyboard focus gives the focus to the form
// itself, where Qt would pass it on to the next control.
void setControlShown(QWidget* control, bool shown);
void setControlEnabled(QWidget* control, bool enabled);

void setFontColour(QWidget* control, const QColor& colour);

// The sender of an event as the control class its handler expects; any other is a failure.
template <typename Control>
Control* senderAs(QObject* sender)
{
    if (auto* control = qobject_cast<Control*>(sender))
        return control;
    throw Failure("Invalid class typecast");
}

// A push button that Enter presses like Space, and that the arrow keys leave for the next
// (Right, Down) or the previous (Left, Up) control.
class Button : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A single-line edit field that reports each typed character, Enter as '\r', before it
// takes the key.
class Edit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void keyPress(QChar key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A label that sizes itself to its caption and reports clicks and the pointer's coming and
// going. A hidden label is sized when it shows, so that a window starts without measuring
// text in fonts it does not show yet.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(const QString& caption, QWidget* parent);
    void setCaption(const QString& caption);

signals:
    void clicked();
    void mouseEnter();
    void mouseLeave();

protected:
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace platform
