// The test driver on Qt: QTest's synthetic pointer and key events, sent where a user's go.
#include "platform/testing/driver.h"
#include "platform/testing/probe.h"

#include "platform/qt/native.h"
#include "platform/qt/test_driver.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QtTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <utility>

namespace platform::testing {
namespace {

Qt::MouseButton qtButton(MouseButton button)
{
    switch (button) {
    case MouseButton::Secondary: return Qt::RightButton;
    case MouseButton::Middle: return Qt::MiddleButton;
    case MouseButton::Primary: break;
    }
    return Qt::LeftButton;
}

Qt::Key qtKey(Key key)
{
    switch (key) {
    case Key::Enter: return Qt::Key_Return;
    case Key::Space: return Qt::Key_Space;
    case Key::Tab: return Qt::Key_Tab;
    case Key::BackTab: return Qt::Key_Backtab;
    case Key::Left: return Qt::Key_Left;
    case Key::Right: return Qt::Key_Right;
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    }
    return Qt::Key_unknown;
}

QWidget* keyTarget(const Form& form)
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused : qt::widgetOf(form);
}

// A window that does not become active would let the test go on against the wrong one.
void waitUntilWindowActive(QWidget* window)
{
    if (!QTest::qWaitForWindowActive(window))
        throw std::runtime_error("a window of the test did not become active");
}

// Each text by the window whose notification spoke it.
probe::Heard<const QObject*>& heardAnnouncements()
{
    static probe::Heard<const QObject*> heard;
    return heard;
}

std::vector<std::string>& focusMoves()
{
    static std::vector<std::string> moves;
    return moves;
}

// A notification that shows is what screen readers on Linux speak at once, as they speak the
// object that the focus moves to; they tell it as the window's that holds it.
void hear(QAccessibleEvent* event)
{
    const QAccessibleInterface* object = event->accessibleInterface();
    if (!object)
        return;
    const std::string name = object->text(QAccessible::Name).toStdString();
    if (event->type() == QAccessible::ObjectShow && object->role() == QAccessible::Notification)
        heardAnnouncements().add(object->parent() ? object->parent()->object() : nullptr, name);
    else if (event->type() == QAccessible::Focus)
        focusMoves().push_back(name);
}

// Turns Qt's accessibility on as a screen reader's coming does, with the test in the place
// of the bridge that would pass each event on to it.
void listenAsScreenReader()
{
    static const bool listening = [] {
        QAccessible::installUpdateHandler(hear);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        return true;
    }();
    (void)listening;
}

ReaderRole readerRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Window:
    case QAccessible::Dialog: return ReaderRole::Window;
    case QAccessible::StaticText: return ReaderRole::Label;
    case QAccessible::EditableText: return ReaderRole::Field;
    case QAccessible::PushButton: return ReaderRole::Button;
    case QAccessible::Grouping: return ReaderRole::Panel;
    case QAccessible::Graphic: return ReaderRole::Image;
    case QAccessible::MenuBar: return ReaderRole::MenuBar;
    default: return ReaderRole::Other;
    }
}

QAccessibleInterface* accessibleOf(const Control& control)
{
    return QAccessible::queryAccessibleInterface(qt::widgetOf(control));
}

// A text as Orca reads a line: run by run of its attributes, from the start of the text.
std::string readInRuns(QAccessibleTextInterface* text)
{
    if (!text)
        return {};
    QString read;
    for (int offset = 0; offset < text->characterCount();) {
        int start = 0;
        int end = 0;
        text->attributes(offset, &start, &end);
        read += text->text(std::max(start, offset), end);
        offset = std::max(end, offset + 1);
    }
    return read.toStdString();
}

} // namespace

void probe::show(Form& form)
{
    listenAsScreenReader();
    heardAnnouncements().clear();
    focusMoves().clear();
    form.show();
}

bool probe::holdsFocus(const Control& control)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && qt::widgetOf(control) == focused;
}

bool probe::focusNowhere()
{
    return !QApplication::focusWidget();
}

void probe::handleNext()
{
    // As QTest waits: what is queued, the widgets deleted later, then a pause.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qSleep(10);
}

void Driver::click(std::string_view control, MouseButton button)
{
    QWidget* widget = qt::widgetOf(find(control));
    // The pointer comes to the control first, as a user's does.
    QTest::mouseMove(widget, widget->rect().center());
    QTest::mouseClick(widget, qtButton(button), {}, widget->rect().center());
}

void Driver::pressAndSlideOff(std::string_view control)
{
    QWidget* widget = qt::widgetOf(find(control));
    const QPoint outside(widget->width() + 5, widget->height() / 2);
    QTest::mousePress(widget, Qt::LeftButton, {}, widget->rect().center());
    QTest::mouseMove(widget, outside);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, outside);
}

void Driver::pressAndSlideOnto(std::string_view from, std::string_view to)
{
    QWidget* start = qt::widgetOf(find(from));
    const QWidget* end = qt::widgetOf(find(to));
    // Qt gives the whole press to the widget it began on, so the positions are in its terms.
    const QPoint onEnd = start->mapFromGlobal(end->mapToGlobal(end->rect().center()));
    QTest::mouseMove(start, start->rect().center());
    QTest::mousePress(start, Qt::LeftButton, {}, start->rect().center());
    QTest::mouseMove(start, onEnd);
    QTest::mouseRelease(start, Qt::LeftButton, {}, onEnd);
}

namespace {

// The item of the action at `path`: through the bar and each submenu on the way.
QAction* itemAt(const Form& form, const std::vector<std::size_t>& path)
{
    QWidget* menu = nullptr;
    for (Component* component : form.components())
        if (auto* bar = dynamic_cast<MenuBar*>(component))
            menu = qt::widgetOf(*bar);
    QAction* item = nullptr;
    for (const std::size_t index : path) {
        item = menu->actions().at(qsizetype(index));
        menu = item->menu();
    }
    return item;
}

} // namespace

void Driver::choose(std::string_view actionName)
{
    // The item is reached through the bar and each submenu the user opens on the way, and is
    // triggered as a click on it would: a greyed item does nothing. Clicks on popup menus
    // are not delivered reliably on the offscreen platform.
    itemAt(form_, menuPath(find<Action>(actionName)))->activate(QAction::Trigger);
}

bool Driver::itemShownEnabled(std::string_view actionName) const
{
    return itemAt(form_, menuPath(find<Action>(actionName)))->isEnabled();
}

Rect Driver::shownBounds(const Control& control) const
{
    const QWidget* widget = qt::widgetOf(control);
    const QRect shown = &control == &form_ ? widget->rect() : widget->geometry();
    return {shown.x(), shown.y(), shown.width(), shown.height()};
}

int Driver::shownFontHeight(const Control& control) const
{
    return qt::widgetOf(control)->font().pixelSize();
}

Size Driver::shownCaptionSize(const Label& label) const
{
    const auto* shown = static_cast<const QLabel*>(qt::widgetOf(label));
    const QFontMetrics metrics(shown->font());
    return {metrics.horizontalAdvance(shown->text()), metrics.height()};
}

bool Driver::menuBarInOneRow() const
{
    for (Component* component : form_.components())
        if (auto* bar = dynamic_cast<MenuBar*>(component)) {
            const auto* shown = static_cast<QMenuBar*>(qt::widgetOf(*bar));
            const QList<QAction*> entries = shown->actions();
            const auto topOf = [shown](QAction* entry) { return shown->actionGeometry(entry).top(); };
            return !entries.isEmpty()
                   && std::all_of(entries.begin(), entries.end(), [&](QAction* entry) {
                          return topOf(entry) == topOf(entries.front());
                      });
        }
    return false;
}

double Driver::devicePixelRatio() const
{
    return qt::widgetOf(form_)->devicePixelRatioF();
}

Picture Driver::shownPixels(const Control& control) const
{
    const QImage shown =
        qt::widgetOf(control)->grab().toImage().convertToFormat(QImage::Format_RGB888);
    Picture pixels{shown.width(), shown.height(), {}};
    for (int y = 0; y < shown.height(); ++y)
        pixels.rgb.insert(pixels.rgb.end(), shown.constScanLine(y),
                          shown.constScanLine(y) + shown.width() * 3);
    return pixels;
}

void Driver::type(std::string_view utf8Text)
{
    const QString text = QString::fromUtf8(utf8Text.data(), qsizetype(utf8Text.size()));
    for (const char32_t character : text.toUcs4()) {
        const QString typed = QString::fromUcs4(&character, 1);
        // QTest knows keys for ASCII only; beyond it the key is the character's capital.
        if (character < 0x80)
            QTest::keyClicks(keyTarget(form_), typed);
        else
            QTest::sendKeyEvent(QTest::Click, keyTarget(form_),
                                Qt::Key(typed.toUpper().toUcs4().front()), typed,
                                Qt::NoModifier);
    }
}

void Driver::press(Key key, Modifiers held)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, held.shift);
    modifiers.setFlag(Qt::ControlModifier, held.control);
    modifiers.setFlag(Qt::AltModifier, held.alt);
    modifiers.setFlag(Qt::MetaModifier, held.logo);
    QTest::keyClick(keyTarget(form_), qtKey(key), modifiers);
}

ReaderView Driver::readerView(const Control& control) const
{
    QAccessibleInterface* object = accessibleOf(control);
    const QAccessible::State state = object->state();
    const QAccessibleActionInterface* actions = object->actionInterface();
    return {readerRole(object->role()), object->text(QAccessible::Name).toStdString(),
            object->text(QAccessible::Description).toStdString(),
            readInRuns(object->textInterface()), !state.invisible && !state.offscreen,
            !state.disabled,
            actions
                && actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
            bool(state.focused)};
}

std::vector<std::string> Driver::takeAnnouncements()
{
    return heardAnnouncements().take(qt::widgetOf(form_));
}

std::vector<std::string> Driver::takeFocusMoves()
{
    return std::exchange(focusMoves(), {});
}

void Driver::doDefaultAction(std::string_view control)
{
    QAccessibleActionInterface* actions = accessibleOf(find(control))->actionInterface();
    if (!actions)
        throw std::logic_error("no default action on " + std::string(control));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The action runs once the screen reader's call has returned; a button's, once Qt has shown
    // it down for a moment.
    QCoreApplication::processEvents();
    const auto* button = qobject_cast<const QAbstractButton*>(widgetOf(find(control)));
    if (button && !QTest::qWaitFor([button] { return !button->isDown(); }, 5000))
        throw std::runtime_error("the press of " + std::string(control) + " did not end");
}

void Driver::activateAwayAndBack(const std::function<void()>& whileAway)
{
    QWidget other;
    other.show();
    other.activateWindow();
    waitUntilWindowActive(&other);
    if (whileAway)
        whileAway();
    qt::widgetOf(form_)->activateWindow();
    waitUntilWindowActive(qt::widgetOf(form_));
}

void Driver::processEvents(int milliseconds)
{
    if (milliseconds > 0)
        QTest::qWait(milliseconds);
    else
        QCoreApplication::processEvents();
}

void Driver::holdEvents(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

QWidget* widgetOf(const Control& control)
{
    return qt::widgetOf(control);
}

} // namespace platform::testing
