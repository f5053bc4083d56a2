// The native window of a label on Qt Widgets: a QLabel that reports the pointer.
#include "platform/qt/native.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace platform {
namespace qt {
namespace {

using backend::WindowEvents;

// Reports the pointer's presses, releases, entering and leaving to events_, and gives screen
// readers the label's own text as static text.
class LabelWidget : public Reporting<QLabel>, public ReaderWidget {
public:
    using Reporting::Reporting;

    QAccessible::Role readerRole() const override { return QAccessible::StaticText; }
    QString readerCaption() const override { return text(); }
    // After the screen reader's call has returned: a box the click opens would otherwise keep
    // the screen reader waiting for its answer while the box runs.
    void readerClick() override
    {
        QTimer::singleShot(0, this, [this] { report([this] { events_.clicked(); }); });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QLabel::mousePressEvent(event);
        // QLabel handles the press first; the layer learns only whether it was the left button,
        // not which other button it was.
        report([&] { events_.pointerPressed(event->button() == Qt::LeftButton); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        // Checked against the label's own rectangle at release time, so a press dragged off the
        // label and released outside reports inside as false.
        const bool inside = rect().contains(event->position().toPoint());
        report([&] { events_.pointerReleased(event->button() == Qt::LeftButton, inside); });
    }
    void enterEvent(QEnterEvent* event) override
    {
        QLabel::enterEvent(event);
        report([this] { events_.pointerEntered(); });
    }
    void leaveEvent(QEvent* event) override
    {
        QLabel::leaveEvent(event);
        report([this] { events_.pointerLeft(); });
    }
};

class LabelWindow : public Window<backend::NativeLabel> {
public:
    using Window::Window;

    void setCaption(const std::string& caption) override { label()->setText(toQt(caption)); }
    // Only WindowText is changed, on a copy of the label's current palette, so every other colour
    // role the label has keeps its value.
    void setTextColour(Colour colour) override
    {
        QPalette palette = label()->palette();
        palette.setColor(QPalette::WindowText, toQt(colour));
        label()->setPalette(palette);
    }
    void nameControl(backend::NativeWindow& control) override
    {
        label()->setBuddy(widgetOf(control));
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

} // namespace
} // namespace qt

namespace backend {

using namespace qt;

std::unique_ptr<NativeLabel> createLabel(NativeWindow& parent, const Rect& bounds,
                                         const std::string& caption, const Font& font,
                                         WindowEvents& events)
{
    auto* label = new LabelWidget(events, widgetOf(parent));
    // Set before the caption, so a caption holding markup such as "<b>" is shown as typed and
    // never taken for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(toQt(caption));
    return placed<LabelWindow>(label, bounds, font, events);
}

} // namespace backend
} // namespace platform
