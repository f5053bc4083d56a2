// The native window of an edit field on Qt Widgets: a QLineEdit that reports typing.
#include "platform/qt/native.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace platform {
namespace qt {
namespace {

using backend::WindowEvents;

class EditWidget : public Reporting<QLineEdit> {
public:
    using Reporting::Reporting;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter)
            report([this] { events_.characterTyped(U'\r'); });
        else if (!event->text().isEmpty())
            report([&] { events_.characterTyped(event->text().toUcs4().front()); });
        QLineEdit::keyPressEvent(event);
    }
};

class EditWindow : public Window<backend::NativeEdit> {
public:
    using Window::Window;

    std::string text() const override { return fromQt(edit()->text()); }
    void setText(const std::string& text) override { edit()->setText(toQt(text)); }
    void selectAll() override { edit()->selectAll(); }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

// The application's font is `font` while this lives.
class ApplicationFont {
public:
    explicit ApplicationFont(const QFont& font) : kept_(QGuiApplication::font())
    {
        // QGuiApplication's own: QApplication's would also drop the desktop's fonts for
        // kinds of widget, and tell every window.
        QGuiApplication::setFont(font);
    }
    ~ApplicationFont() { QGuiApplication::setFont(kept_); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    QFont kept_;
};

// A field lays out its text as it is made, first in the application's font, which no form
// shows, then in its own. While it is made the application's font is the field's, so that
// it loads no font but the one it shows: the desktop's would cost some four and a half
// million instructions at start-up. Qt keeps a font set so as the program's own, which only
// means that message boxes and menus do not follow a change of the desktop's font made while
// the program runs.
EditWidget* newEditWidget(WindowEvents& events, QWidget* parent, const Font& font)
{
    const ApplicationFont fieldFont(makeFont(font));
    return new EditWidget(events, QString(), parent);
}

} // namespace
} // namespace qt

namespace backend {

using namespace qt;

std::unique_ptr<NativeEdit> createEdit(NativeWindow& parent, const Rect& bounds,
                                       const std::string& text, const Font& font,
                                       WindowEvents& events)
{
    // The text once the font is set: a field lays its text out as it is made, in the
    // application's font, and again in each font it is given.
    auto native = placed<EditWindow>(newEditWidget(events, widgetOf(parent), font), bounds, font);
    native->setText(text);
    return native;
}

} // namespace backend
} // namespace platform
