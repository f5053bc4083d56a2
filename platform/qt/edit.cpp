// The native window of an edit field on Qt Widgets: a QLineEdit that reports typing.
#include "platform/qt/native.h"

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
    auto native = placed<EditWindow>(new EditWidget(events, QString(), widgetOf(parent)), bounds,
                                     font);
    native->setText(text);
    return native;
}

} // namespace backend
} // namespace platform
