// Forms on Qt Widgets: fixed frames, centring in the work area, focus on activation.
#include "platform/form.h"

#include "platform/qt/native.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>

namespace platform {
namespace qt {
namespace {

// The form that was active last, for boxes that come while no window of ours is active.
const Form* lastActiveForm = nullptr;

QWidget* firstTabStop(QWidget* window)
{
    for (QWidget* widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        if (window->isAncestorOf(widget) && widget->isVisibleTo(window) && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus))
            return widget;
    }
    return nullptr;
}

class FormWidget : public QWidget {
public:
    explicit FormWidget(const Form& form) : form_(form) {}
    ~FormWidget() override
    {
        if (lastActiveForm == &form_)
            lastActiveForm = nullptr;
    }

    const Form& form() const { return form_; }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            lastActiveForm = &form_;
            // With no control focused, the first tab stop takes the focus; Qt would keep it
            // on the form. With no tab stop the form itself holds it, as Qt leaves it nowhere.
            if (focusWidget() == nullptr || focusWidget() == this) {
                QWidget* first = firstTabStop(this);
                (first ? first : this)->setFocus(Qt::ActiveWindowFocusReason);
            }
        }
        return QWidget::event(event);
    }
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        centreFrameOnFirstShow(this);
    }

private:
    const Form& form_;
};

Qt::WindowFlags frameFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

} // namespace

const Form* activeForm()
{
    if (auto* active = dynamic_cast<FormWidget*>(QApplication::activeWindow()))
        return &active->form();
    if (lastActiveForm && lastActiveForm->visible())
        return lastActiveForm;
    return nullptr;
}

} // namespace qt

Colour clBtnFace()
{
    return qt::fromQt(QApplication::palette().color(QPalette::Button));
}

Form::Form(std::string name, const std::string& caption, FrameStyle, Size clientSize,
           Colour colour, const Font& font)
    : Control(this, std::move(name), std::make_unique<Native>(new qt::FormWidget(*this)))
{
    // Both frame styles come out alike here: a fixed frame whose title bar holds only the
    // close box. Qt never leaves a title bar empty (it would show the program's name), so
    // an empty caption is given as one blank.
    QWidget* window = qt::widgetOf(*this);
    window->setWindowFlags(qt::frameFlags());
    window->setWindowTitle(caption.empty() ? QStringLiteral(" ") : qt::toQt(caption));
    window->setFixedSize(clientSize.width, clientSize.height);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, qt::toQt(colour));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setFont(qt::makeFont(font));
}

Form::~Form()
{
    freeComponents();
}

std::string Form::caption() const
{
    const QString title = qt::widgetOf(*this)->windowTitle();
    return title == QStringLiteral(" ") ? std::string() : qt::fromQt(title);
}

Colour Form::colour() const
{
    return qt::fromQt(qt::widgetOf(*this)->palette().color(QPalette::Window));
}

void Form::show()
{
    QWidget* window = qt::widgetOf(*this);
    window->show();
    window->activateWindow();
}

void Form::close()
{
    qt::widgetOf(*this)->close();
}

bool Form::active() const
{
    return qt::widgetOf(*this)->isActiveWindow();
}

} // namespace platform
