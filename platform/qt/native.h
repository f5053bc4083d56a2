// The native parts of the layer's classes on Qt Widgets, shared by the back end's files.
#pragma once

#include "platform/component.h"
#include "platform/menu.h"
#include "platform/timer.h"
#include "platform/values.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <string>

namespace platform {

struct Control::Native {
    explicit Native(QWidget* created) : widget(created) {}
    // A widget still alive when its control goes is freed with it; children go first.
    ~Native() { delete widget.data(); }
    QPointer<QWidget> widget;
};

struct Action::Native {
    QAction* action;
};

struct Timer::Native {
    QTimer timer;
};

namespace qt {

inline QString toQt(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

inline std::string fromQt(const QString& text)
{
    return text.toStdString();
}

inline QColor toQt(Colour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

inline Colour fromQt(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

inline QWidget* widgetOf(const Control& control)
{
    return control.native().widget;
}

// A Qt font for the family asked, or for an installed stand-in of like metrics.
QFont makeFont(const Font& font);
Font fontOf(const QFont& font);
// The height of a line of text in the font, as Windows measures it.
int textHeight(const QFont& font);

// Loads the font files that stand in for missing Windows fonts; once, at start-up.
void loadStandInFonts();

// The desktop's own colours for a widget that must not inherit its form's colour.
void keepDesktopColours(QWidget* widget);

// Centres a window's frame in the work area when it first shows, and once more when the
// window manager has told the frame's size, unless the window was moved meanwhile.
void centreFrameOnFirstShow(QWidget* window);

} // namespace qt
} // namespace platform
