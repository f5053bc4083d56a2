// The native window of a form on Qt Widgets: a fixed frame with only the close box, centred
// in the work area when it first shows.
#include "platform/qt/native.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>

namespace platform {
namespace qt {
namespace {

class FormWidget : public QWidget, public ReaderWidget {
public:
    explicit FormWidget(backend::WindowEvents& events) : events_(events) {}

    QAccessible::Role readerRole() const override { return QAccessible::Window; }
    QString readerCaption() const override { return windowTitle(); }

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::WindowActivate)
            report([this] { events_.activated(); });
        return handled;
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        report([this] { events_.focusReceived(); });
    }
    // The layer moves the focus, never Qt: not by a Tab the layer does not take, nor off a
    // widget being hidden or disabled in a window that is not active, which the layer moves on
    // activation.
    bool focusNextPrevChild(bool) override { return true; }
    void closeEvent(QCloseEvent* event) override
    {
        // The layer decides what closing does.
        event->ignore();
        report([this] { events_.closeRequested(); });
    }
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        centreFrameOnFirstShow(this);
    }

private:
    backend::WindowEvents& events_;
};

class FormWindow : public Window<backend::NativeForm> {
public:
    FormWindow(QWidget* window, backend::WindowEvents& events)
        : Window(window, events), announcer_(window)
    {
    }

    void announce(const std::string& text) override { announcer_.announce(toQt(text)); }

    void setBounds(const Rect& bounds) override
    {
        widget()->setFixedSize(bounds.width, bounds.height);
    }
    void setVisible(bool visible) override { visible ? show() : hide(); }
    void show() override
    {
        widget()->show();
        widget()->activateWindow();
    }
    void hide() override { widget()->hide(); }
    bool active() const override { return widget()->isActiveWindow(); }

private:
    Announcer announcer_;
};

Qt::WindowFlags frameFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

} // namespace
} // namespace qt

namespace backend {

using namespace qt;

Colour buttonFaceColour()
{
    return fromQt(QApplication::palette().color(QPalette::Button));
}

std::unique_ptr<NativeForm> createForm(const FormSettings& settings, WindowEvents& events)
{
    // Both frame styles come out alike here: a fixed frame whose title bar holds only the
    // close box. Qt never leaves a title bar empty (it would show the program's name), so
    // an empty caption is given as one blank.
    auto* window = new FormWidget(events);
    window->setWindowFlags(frameFlags());
    window->setWindowTitle(settings.caption.empty() ? QStringLiteral(" ") : toQt(settings.caption));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, toQt(settings.colour));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    auto native = std::make_unique<FormWindow>(window, events);
    native->setBounds({0, 0, settings.clientSize.width, settings.clientSize.height});
    native->setFont(settings.font);
    return native;
}

} // namespace backend
} // namespace platform
