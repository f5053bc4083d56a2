// Controls on Qt Widgets: labels, edit fields, buttons, group boxes and the image.
#include "platform/controls.h"

#include "platform/form.h"
#include "platform/qt/native.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace platform {
namespace {

bool holdsFocus(QWidget* widget)
{
    QWidget* focused = widget->window()->focusWidget();
    return focused && (focused == widget || widget->isAncestorOf(focused));
}

void passFocusToForm(QWidget* widget)
{
    if (holdsFocus(widget))
        widget->window()->setFocus(Qt::OtherFocusReason);
}

template <typename Widget, typename... Arguments>
std::unique_ptr<Control::Native> place(Control& parent, const Rect& bounds,
                                       Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)..., qt::widgetOf(parent));
    widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    return std::make_unique<Control::Native>(widget);
}

class LabelWidget : public QLabel {
public:
    LabelWidget(Label& owner, Sizing sizing, QWidget* parent)
        : QLabel(parent), owner_(owner), sizing_(sizing)
    {
        setTextFormat(Qt::PlainText);
    }

    void setCaption(const QString& caption)
    {
        setText(caption);
        if (isVisible())
            fitCaption();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // Sized when it shows, so that a window starts without measuring hidden captions.
        fitCaption();
        QLabel::showEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        pressed_ = event->button() == Qt::LeftButton;
        QLabel::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        const bool click = pressed_ && event->button() == Qt::LeftButton
                           && rect().contains(event->position().toPoint());
        pressed_ = false;
        if (click)
            owner_.OnClick();
    }
    void enterEvent(QEnterEvent* event) override
    {
        QLabel::enterEvent(event);
        owner_.OnMouseEnter();
    }
    void leaveEvent(QEvent* event) override
    {
        QLabel::leaveEvent(event);
        owner_.OnMouseLeave();
    }

private:
    void fitCaption()
    {
        if (sizing_ == Sizing::ToCaption)
            resize(sizeHint().width(), qt::textHeight(font()));
    }

    Label& owner_;
    Sizing sizing_;
    bool pressed_ = false;
};

class EditWidget : public QLineEdit {
public:
    EditWidget(Edit& owner, const QString& text, QWidget* parent)
        : QLineEdit(text, parent), owner_(owner)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter)
            owner_.OnKeyPress(U'\r');
        else if (!event->text().isEmpty())
            owner_.OnKeyPress(event->text().toUcs4().front());
        QLineEdit::keyPressEvent(event);
    }

private:
    Edit& owner_;
};

class ButtonWidget : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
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
};

template <typename Widget>
Widget* widgetAs(const Control& control)
{
    return static_cast<Widget*>(qt::widgetOf(control));
}

} // namespace

Control::Control(Form* self, std::string name, std::unique_ptr<Native> native)
    : Component(std::move(name)), form_(self), native_(std::move(native))
{
}

Control::Control(Control& parent, std::string name, std::unique_ptr<Native> native)
    : Component(std::move(name)), form_(&parent.form()), native_(std::move(native))
{
}

Control::~Control() = default;

Rect Control::bounds() const
{
    const QRect geometry = native_->widget->geometry();
    return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
}

void Control::setBounds(const Rect& bounds)
{
    native_->widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void Control::moveTo(Point position)
{
    native_->widget->move(position.x, position.y);
}

bool Control::visible() const
{
    return !native_->widget->isHidden();
}

bool Control::enabled() const
{
    return native_->widget->isEnabled();
}

void Control::setVisible(bool visible)
{
    if (!visible)
        passFocusToForm(native_->widget);
    native_->widget->setVisible(visible);
}

void Control::setEnabled(bool enabled)
{
    if (!enabled)
        passFocusToForm(native_->widget);
    native_->widget->setEnabled(enabled);
}

void Control::setFocus()
{
    native_->widget->setFocus(Qt::OtherFocusReason);
}

bool Control::focused() const
{
    return native_->widget->window()->focusWidget() == native_->widget;
}

Font Control::font() const
{
    return qt::fontOf(native_->widget->font());
}

void Control::setFont(const Font& font)
{
    native_->widget->setFont(qt::makeFont(font));
}

Label::Label(Control& parent, std::string name, const Rect& bounds, const std::string& caption,
             Sizing sizing)
    : Control(parent, std::move(name), place<LabelWidget>(parent, bounds, *this, sizing))
{
    setCaption(caption);
}

std::string Label::caption() const
{
    return qt::fromQt(widgetAs<LabelWidget>(*this)->text());
}

void Label::setCaption(const std::string& caption)
{
    widgetAs<LabelWidget>(*this)->setCaption(qt::toQt(caption));
}

Colour Label::fontColour() const
{
    return qt::fromQt(qt::widgetOf(*this)->palette().color(QPalette::WindowText));
}

void Label::setFontColour(Colour colour)
{
    QWidget* widget = qt::widgetOf(*this);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, qt::toQt(colour));
    widget->setPalette(palette);
}

void Label::setFocusControl(Control& control)
{
    widgetAs<QLabel>(*this)->setBuddy(qt::widgetOf(control));
}

Edit::Edit(Control& parent, std::string name, const Rect& bounds, const std::string& text)
    : Control(parent, std::move(name), place<EditWidget>(parent, bounds, *this, qt::toQt(text)))
{
}

std::string Edit::text() const
{
    return qt::fromQt(widgetAs<QLineEdit>(*this)->text());
}

void Edit::setText(const std::string& text)
{
    widgetAs<QLineEdit>(*this)->setText(qt::toQt(text));
}

Button::Button(Control& parent, std::string name, const Rect& bounds, const std::string& caption)
    : Control(parent, std::move(name), place<ButtonWidget>(parent, bounds, qt::toQt(caption)))
{
    QObject::connect(widgetAs<QPushButton>(*this), &QPushButton::clicked,
                     [this] { OnClick(); });
}

std::string Button::caption() const
{
    return qt::fromQt(widgetAs<QPushButton>(*this)->text());
}

GroupBox::GroupBox(Control& parent, std::string name, const Rect& bounds,
                   const std::string& caption)
    : Control(parent, std::move(name), place<QGroupBox>(parent, bounds, qt::toQt(caption)))
{
    qt::widgetOf(*this)->setAutoFillBackground(true);
}

std::string GroupBox::caption() const
{
    return qt::fromQt(widgetAs<QGroupBox>(*this)->title());
}

Image::Image(Control& parent, std::string name, const Rect& bounds)
    : Control(parent, std::move(name), place<QLabel>(parent, bounds))
{
    widgetAs<QLabel>(*this)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Image::setPicture(const Picture& picture)
{
    const QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3,
                       QImage::Format_RGB888);
    widgetAs<QLabel>(*this)->setPixmap(QPixmap::fromImage(image));
}

Size Image::pictureSize() const
{
    const QSize size = widgetAs<QLabel>(*this)->pixmap().size();
    return {size.width(), size.height()};
}

} // namespace platform
