// The native windows of controls on Qt Widgets: labels, edit fields, buttons, group boxes and
// the image. They show what the layer tells them and report their input.
#include "platform/qt/native.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <optional>
#include <utility>

namespace platform {
namespace qt {
namespace {

using backend::WindowEvents;

// A widget that tells the layer when it takes the keyboard focus.
template <typename Widget>
class Reporting : public Widget {
public:
    template <typename... Arguments>
    explicit Reporting(WindowEvents& events, Arguments&&... arguments)
        : Widget(std::forward<Arguments>(arguments)...), events_(events)
    {
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        Widget::focusInEvent(event);
        report([this] { events_.focusReceived(); });
    }

    WindowEvents& events_;
};

class LabelWidget : public Reporting<QLabel> {
public:
    using Reporting::Reporting;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QLabel::mousePressEvent(event);
        report([&] { events_.pointerPressed(event->button() == Qt::LeftButton); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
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

// The keys a focused button hands to the layer before Qt's own handling.
std::optional<backend::Key> buttonKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return backend::Key::Enter;
    case Qt::Key_Left: return backend::Key::Left;
    case Qt::Key_Right: return backend::Key::Right;
    case Qt::Key_Up: return backend::Key::Up;
    case Qt::Key_Down: return backend::Key::Down;
    }
    return std::nullopt;
}

class ButtonWidget : public Reporting<QPushButton> {
public:
    ButtonWidget(WindowEvents& events, const QString& caption, QWidget* parent)
        : Reporting(events, caption, parent)
    {
        connect(this, &QPushButton::clicked, [this] { report([this] { events_.clicked(); }); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        bool taken = false;
        if (const auto key = buttonKey(event->key()))
            report([&] { taken = events_.keyPressed(*key); });
        if (!taken)
            QPushButton::keyPressEvent(event);
    }
};

// A group box lays its title out in its font as soon as it has both, and so loads that font:
// a panel made hidden in its form's font and given its own right after would load a font it
// does not show. The title is given when the box first shows.
class GroupBoxWidget : public QGroupBox {
public:
    GroupBoxWidget(const QString& title, QWidget* parent) : QGroupBox(parent), title_(title) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        if (!title_.isEmpty())
            setTitle(std::exchange(title_, QString()));
        QGroupBox::showEvent(event);
    }

private:
    QString title_;
};

class LabelWindow : public Window<backend::NativeLabel> {
public:
    using Window::Window;

    void setCaption(const std::string& caption) override { label()->setText(toQt(caption)); }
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

class EditWindow : public Window<backend::NativeEdit> {
public:
    using Window::Window;

    std::string text() const override { return fromQt(edit()->text()); }
    void setText(const std::string& text) override { edit()->setText(toQt(text)); }
    void selectAll() override { edit()->selectAll(); }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

class ImageWindow : public Window<backend::NativeImage> {
public:
    using Window::Window;

    // Where Qt scales the window, the picture is drawn one pixel on each device pixel, not
    // enlarged. The screen's ratio holds before the window first shows, as the widget's does
    // not.
    Size devicePixels() const override
    {
        const double ratio = devicePixelRatio();
        return {int(std::ceil(widget()->width() * ratio)),
                int(std::ceil(widget()->height() * ratio))};
    }

    void showPicture(const Picture& picture) override
    {
        const QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3,
                           QImage::Format_RGB888);
        QPixmap shown = QPixmap::fromImage(image);
        shown.setDevicePixelRatio(devicePixelRatio());
        static_cast<QLabel*>(widget())->setPixmap(shown);
    }

private:
    double devicePixelRatio() const { return widget()->screen()->devicePixelRatio(); }
};

// Places a new child widget as the layer asks and wraps it in its native window.
template <typename NativeType, typename Widget>
std::unique_ptr<NativeType> placed(Widget* widget, const Rect& bounds, const Font& font)
{
    auto native = std::make_unique<NativeType>(widget);
    native->setBounds(bounds);
    native->setFont(font);
    return native;
}

} // namespace

QWidget* widgetOf(const backend::NativeWindow& native)
{
    return dynamic_cast<const WidgetHolder&>(native).widget();
}

QWidget* widgetOf(const Control& control)
{
    return widgetOf(backend::nativeOf(control));
}

} // namespace qt

namespace backend {

using namespace qt;

std::unique_ptr<NativeLabel> createLabel(NativeWindow& parent, const Rect& bounds,
                                         const std::string& caption, const Font& font,
                                         WindowEvents& events)
{
    auto* label = new LabelWidget(events, widgetOf(parent));
    label->setTextFormat(Qt::PlainText);
    label->setText(toQt(caption));
    return placed<LabelWindow>(label, bounds, font);
}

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

std::unique_ptr<NativeWindow> createButton(NativeWindow& parent, const Rect& bounds,
                                           const std::string& caption, const Font& font,
                                           WindowEvents& events)
{
    return placed<Window<NativeWindow>>(new ButtonWidget(events, toQt(caption), widgetOf(parent)),
                                        bounds, font);
}

std::unique_ptr<NativeWindow> createGroupBox(NativeWindow& parent, const Rect& bounds,
                                             const std::string& caption, const Font& font,
                                             WindowEvents&)
{
    auto* box = new GroupBoxWidget(toQt(caption), widgetOf(parent));
    // Opaque in the form's colour over what lies behind it.
    box->setAutoFillBackground(true);
    return placed<Window<NativeWindow>>(box, bounds, font);
}

std::unique_ptr<NativeImage> createImage(NativeWindow& parent, const Rect& bounds, WindowEvents&)
{
    auto* image = new QLabel(widgetOf(parent));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto native = std::make_unique<ImageWindow>(image);
    native->setBounds(bounds);
    return native;
}

int screenPixelsPerInch()
{
    // Qt scales windows to the screen itself and tells the screen in its own pixels, so that
    // nothing is scaled twice.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

Size measureCaption(const Font& font, const std::string& caption)
{
    const QFont shown = makeFont(font);
    // As a label measures its plain text for its size hint.
    const QRect extent = QFontMetrics(shown).boundingRect(QRect(0, 0, 2000, 2000),
                                                          Qt::AlignLeft | Qt::AlignTop,
                                                          toQt(caption));
    return {extent.width(), textHeight(shown)};
}

} // namespace backend
} // namespace platform
