// What the Qt back end's files share: its native windows' common part, text and colour
// conversion, fonts, and the centring of frames.
#pragma once

#include "platform/backend.h"
#include "platform/guard.h"
#include "platform/qt/accessibility.h"
#include "platform/component.h"
#include "platform/values.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

namespace platform::qt {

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

using backend::report;

// The keys the layer takes of a widget (NativeWindow::setKeys), kept on it as a child object
// for the one filter of the application's key presses that hands them over (keys.cpp).
class KeyTaker : public QObject {
public:
    KeyTaker(QWidget* widget, backend::WindowEvents& events);

    KeySet keys;
    backend::WindowEvents& events;
};

// The widget of a native window. A widget still alive when its window goes is freed with
// it; children go first.
class WidgetHolder {
public:
    explicit WidgetHolder(QWidget* widget) : widget_(widget) {}
    virtual ~WidgetHolder() { delete widget_.data(); }
    WidgetHolder(const WidgetHolder&) = delete;
    WidgetHolder& operator=(const WidgetHolder&) = delete;

    QWidget* widget() const { return widget_; }

private:
    QPointer<QWidget> widget_;
};

// A native window of one of the layer's interfaces, on a widget.
template <typename Interface>
class Window : public Interface, public WidgetHolder {
public:
    Window(QWidget* widget, backend::WindowEvents& events)
        : WidgetHolder(widget), keys_(new KeyTaker(widget, events))
    {
    }

    void setBounds(const Rect& bounds) override
    {
        widget()->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    }
    void setFont(const Font& font) override;
    void setVisible(bool visible) override { widget()->setVisible(visible); }
    void setEnabled(bool enabled) override { widget()->setEnabled(enabled); }
    void takeFocus() override { widget()->setFocus(Qt::OtherFocusReason); }
    void setAccessibility(const Accessibility& accessibility) override
    {
        describeToReaders(widget(), accessibility);
    }
    void setKeys(KeySet keys) override { keys_->keys = keys; }

private:
    // Freed with the widget.
    KeyTaker* keys_;
};

inline QWidget* widgetOf(const backend::NativeWindow& native)
{
    return dynamic_cast<const WidgetHolder&>(native).widget();
}

inline QWidget* widgetOf(const Control& control)
{
    return widgetOf(backend::nativeOf(control));
}

// A widget that tells the layer when it takes the keyboard focus.
template <typename Widget>
class Reporting : public Widget {
public:
    template <typename... Arguments>
    explicit Reporting(backend::WindowEvents& events, Arguments&&... arguments)
        : Widget(std::forward<Arguments>(arguments)...), events_(events)
    {
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        Widget::focusInEvent(event);
        report([this] { events_.focusReceived(); });
    }

    backend::WindowEvents& events_;
};

// Places a new child widget as the layer asks and wraps it in its native window.
template <typename NativeType, typename Widget>
std::unique_ptr<NativeType> placed(Widget* widget, const Rect& bounds, const Font& font,
                                   backend::WindowEvents& events)
{
    auto native = std::make_unique<NativeType>(widget, events);
    native->setBounds(bounds);
    native->setFont(font);
    return native;
}

// A Qt font for the family asked, or for an installed stand-in of like metrics.
QFont makeFont(const Font& font);
// The height of a line of text in the font, as Windows measures it.
int textHeight(const QFont& font);

template <typename Interface>
void Window<Interface>::setFont(const Font& font)
{
    widget()->setFont(makeFont(font));
}

// Loads the font files that stand in for missing Windows fonts; once, at start-up.
void loadStandInFonts();

// The application's style: the desktop's own with the menu bars' rules. Set at start-up,
// before any widget is made.
void useApplicationStyle();

// The desktop's own colours for a widget that must not inherit its form's colour.
void keepDesktopColours(QWidget* widget);

// Centres a window's frame in the work area when it first shows, and once more when the
// window manager has told the frame's size, unless the window was moved meanwhile.
void centreFrameOnFirstShow(QWidget* window);

} // namespace platform::qt
