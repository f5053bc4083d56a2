// The native window of an edit field on Qt Widgets: a QLineEdit that reports typing, with an
// accessible object that gives screen readers its text whole.
#include "platform/qt/native.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace platform {
namespace qt {
namespace {

using backend::WindowEvents;

class EditWidget : public Reporting<QLineEdit> {
public:
    EditWidget(WindowEvents& events, QWidget* parent);

    // Where the character at `offset` stands, in the widget.
    QRect characterRect(int offset) const
    {
        const QFontMetrics metrics(font());
        const QString shown = text();
        const int caretX = cursorRect().center().x();
        const int left = caretX - metrics.horizontalAdvance(shown.left(cursorPosition()))
                         + metrics.horizontalAdvance(shown.left(offset));
        return {left, cursorRect().top(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                cursorRect().height()};
    }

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

// Qt's own object for a line edit tells screen readers that each character's text attributes
// end where they begin, and Orca, reading a line in runs of attributes, leaves out its last
// character: "1000" is read as "100", "0" as nothing. This one gives the whole text as one run.
class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(EditWidget* edit) : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text.
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return int(edit()->text().size()); }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }
    QRect characterRect(int offset) const override
    {
        const QRect shown = edit()->characterRect(offset);
        return {edit()->mapToGlobal(shown.topLeft()), shown.size()};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}

    // The caret and the selection, of which a line edit has one at most.
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *start = edit()->selectionStart();
        *end = edit()->selectionEnd();
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            edit()->setSelection(start, end - start);
    }

    // Editing, as typing would.
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        QString whole = edit()->text();
        edit()->setText(whole.replace(start, end - start, text));
    }

private:
    EditWidget* edit() const { return static_cast<EditWidget*>(widget()); }
};

QAccessibleInterface* editInterface(const QString&, QObject* object)
{
    if (auto* edit = dynamic_cast<EditWidget*>(object))
        return new EditAccessible(edit);
    return nullptr;
}

EditWidget::EditWidget(WindowEvents& events, QWidget* parent) : Reporting(events, parent)
{
    // Before the first field can be asked for its accessible object.
    static const bool installed = (QAccessible::installFactory(editInterface), true);
    (void)installed;
}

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
    return new EditWidget(events, parent);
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
    auto native = placed<EditWindow>(newEditWidget(events, widgetOf(parent), font), bounds, font,
                                     events);
    native->setText(text);
    return native;
}

} // namespace backend
} // namespace platform
