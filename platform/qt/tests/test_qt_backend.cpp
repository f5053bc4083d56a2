// Qt only: what the Qt back end makes of forms, labels, boxes and the menu bar in Qt's terms,
// and what it tells screen readers through Qt's accessibility.
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/menu.h"
#include "platform/qt/native.h"
#include "platform/testing/driver.h"

#include <doctest/doctest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <utility>
#include <vector>

using namespace platform;
using platform::qt::widgetOf;

namespace {

// Every case ends with no window of its own left behind.
struct NoWindowsLeft {
    // Declared first in each case, this is destroyed last, after the case's forms and drivers, so
    // any window still open at that point shows up as a top-level widget and fails the check.
    ~NoWindowsLeft() { CHECK(QApplication::topLevelWidgets().isEmpty()); }
};

// What the modal box showed, copied out while it was still up, so the case can check it after
// ShowMessage or ShowError returns.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    bool okIsDefault = false;
    bool modal = false;
};

// Looks at the box that is about to be shown modally, then presses its "OK".
void pressOkOnNextBox(SeenBox& seen)
{
    // A zero-delay timer fires only once an event loop runs, which here is the modal box's own, so
    // by then the box is the active modal widget; `seen` is captured by reference and must live
    // until the timer fires.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A missing box fails the check instead of crashing; the early return leaves `seen` at its
        // defaults, so the case's later checks fail as well.
        CHECK(box);
        if (!box)
            return;
        seen = {box->windowTitle(), box->text(), box->icon(), box->buttons().size(),
                box->defaultButton() == box->button(QMessageBox::Ok), box->isModal()};
        // The click ends the modal box; without it the case would stay waiting on the box.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

// Puts back an empty application title when the case ends, even if it leaves early, so the next
// case starts without this case's title.
struct TitleReset {
    ~TitleReset() { setApplicationTitle({}); }
};

// What reaches Qt's bridge to AT-SPI while it lives, passed on to the handler it found.
class ReaderEvents {
public:
    struct Seen {
        QObject* object;
        QAccessible::Event type;
        QString name;
    };

    // Installing the handler returns the one it replaces, which is kept so each event is still
    // passed on and is put back on destruction; the static pointer is how the plain function
    // `note` finds this object, so only one instance can listen at a time.
    ReaderEvents() : previous_(QAccessible::installUpdateHandler(note)) { current() = this; }
    ~ReaderEvents()
    {
        // Restores the earlier handler, so events after the case go where they went before it.
        QAccessible::installUpdateHandler(previous_);
        current() = nullptr;
    }
    ReaderEvents(const ReaderEvents&) = delete;
    ReaderEvents& operator=(const ReaderEvents&) = delete;

    // How many events of the type came for the object.
    long count(const QObject* object, QAccessible::Event type) const
    {
        return std::count_if(seen.begin(), seen.end(), [&](const Seen& each) {
            return each.object == object && each.type == type;
        });
    }

    std::vector<Seen> seen;

private:
    // A function-local static, because the update handler is a plain function pointer and cannot
    // carry an object.
    static ReaderEvents*& current()
    {
        static ReaderEvents* listening = nullptr;
        return listening;
    }
    static void note(QAccessibleEvent* event)
    {
        ReaderEvents* self = current();
        QAccessibleInterface* object = event->accessibleInterface();
        // An announcement is told by its window, which it names as its parent.
        QObject* from = object && object->role() == QAccessible::Notification
                            ? object->parent()->object()
                            : event->object();
        self->seen.push_back({from, event->type(),
                              object ? object->text(QAccessible::Name) : QString()});
        // Forwarding keeps the earlier handler, such as Qt's bridge, seeing every event this one
        // notes.
        if (self->previous_)
            self->previous_(event);
    }

    QAccessible::UpdateHandler previous_;
};

} // namespace

TEST_CASE("a form: one blank for an empty caption, a fixed size, its colour as the palette's")
{
    NoWindowsLeft noWindows;
    Form form("Form1", "", FrameStyle::Dialog, {274, 228}, clLime, {"Tahoma", 11});
    auto* label = create<Label>(form, "Label1", Rect{87, 40}, "Zazavado");
    testing::Driver driver(form);
    QWidget* window = widgetOf(form);
    // Qt would show the program's name in an empty title bar.
    CHECK(window->windowTitle() == QStringLiteral(" "));
    CHECK(form.caption().empty());
    CHECK(window->size() == QSize(274, 228));
    // Equal minimum and maximum sizes fix the window at 274 by 228, so the user cannot resize it.
    CHECK(window->minimumSize() == window->maximumSize());
    CHECK(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    CHECK_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    CHECK_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The form's colour becomes the palette's Window role; clLime is expected there as (0, 255,
    // 0).
    CHECK(window->palette().color(QPalette::Window) == QColor(0, 255, 0));

    auto* labelWidget = static_cast<QLabel*>(widgetOf(*label));
    label->setFontColour(clRed);
    CHECK(labelWidget->palette().color(QPalette::WindowText) == QColor(255, 0, 0));
    CHECK(labelWidget->focusPolicy() == Qt::NoFocus);
    // The label's width matches its size hint, the width its text needs.
    CHECK(labelWidget->width() == labelWidget->sizeHint().width());
}

TEST_CASE("an edit field is made in its own font and leaves the application's font as it was")
{
    NoWindowsLeft noWindows;
    // The application font is saved before the form and field exist, so the later comparison shows
    // that giving the field its own font left the application-wide font unchanged.
    const QFont application = QApplication::font();
    Form form("Form1", "", FrameStyle::Dialog, {200, 100}, clBtnFace(), {"Tahoma", 11, true});
    auto* edit = create<Edit>(form, "Edit1", Rect{8, 8, 100, 21}, "12");
    CHECK(QApplication::font() == application);
    const QFont field = widgetOf(*edit)->font();
    // The field's font comes from {"Tahoma", 11, true}: the 11 is expected as a pixel size and the
    // true as bold.
    CHECK(field.pixelSize() == 11);
    CHECK(field.bold());
    CHECK(edit->text() == "12");
}

TEST_CASE("a real message box is modal, without icon, with one default OK and line breaks")
{
    NoWindowsLeft noWindows;
    TitleReset reset;
    setApplicationTitle("Тайномер");
    SeenBox seen;
    pressOkOnNextBox(seen);
    ShowMessage("Вы выиграли!!!\r\nКолличество попыток:1.\rЧисло:5.");
    CHECK(seen.caption == QStringLiteral("Тайномер"));
    // Both the "\r\n" pair and the lone "\r" of the message come out as a single "\n" in the box's
    // text.
    CHECK(seen.text == QStringLiteral("Вы выиграли!!!\nКолличество попыток:1.\nЧисло:5."));
    CHECK(seen.icon == QMessageBox::NoIcon);
    CHECK(seen.buttons == 1);
    CHECK(seen.okIsDefault);
    CHECK(seen.modal);
}

TEST_CASE("a real error box has the error icon")
{
    NoWindowsLeft noWindows;
    TitleReset reset;
    setApplicationTitle("Zazavado");
    SeenBox seen;
    pressOkOnNextBox(seen);
    ShowError("''x'' is not a valid integer value");
    CHECK(seen.caption == QStringLiteral("Zazavado"));
    CHECK(seen.icon == QMessageBox::Critical);
    // The box's text ends with a full stop that the message given to ShowError lacks.
    CHECK(seen.text == QStringLiteral("''x'' is not a valid integer value."));
}

TEST_CASE("the menu bar: entries with no gap, in the desktop's colours on a lime form")
{
    NoWindowsLeft noWindows;
    Form form("Form1", "Zazavado", FrameStyle::ToolWindow, {300, 200}, clLime, {"Tahoma", 11});
    auto* bar = create<MenuBar>(form, "MainMenu1", Rect{0, 0, 300, 20}, Font{"Tahoma", 11});
    auto* action = create<Action>(form, "Action1", "Выход");
    bar->menu().addSubmenu("Игра");
    bar->menu().addSubmenu("Справка");
    bar->menu().addAction(*action);
    testing::Driver driver(form);

    auto* menuBar = qobject_cast<QMenuBar*>(widgetOf(*bar));
    REQUIRE(menuBar);
    const QList<QAction*> entries = menuBar->actions();
    REQUIRE(entries.size() == 3);
    // Each pair of neighbouring entries is checked: with three entries, i takes 0 and 1, and each
    // entry's right edge plus one must be the next entry's left edge, so no spacing lies between
    // them.
    for (qsizetype i = 0; i + 1 < entries.size(); ++i) {
        CAPTURE(i);
        const QRect left = menuBar->actionGeometry(entries[i]);
        const QRect right = menuBar->actionGeometry(entries[i + 1]);
        CHECK(left.width() > 0);
        CHECK(left.right() + 1 == right.left());
    }

    const QColor lime(0, 255, 0);
    const QColor background = menuBar->palette().color(menuBar->backgroundRole());
    // The bar does not take the lime of its form; its background must be one of the application
    // palette's two desktop colours.
    CHECK(background != lime);
    CHECK((background == QApplication::palette().color(QPalette::Window)
           || background == QApplication::palette().color(QPalette::Button)));
    // What is drawn beyond the last entry is the bar's background, not the form's.
    const QImage drawn = menuBar->grab().toImage();
    const QRect last = menuBar->actionGeometry(entries.back());
    // The pixel sampled lies 20 pixels past the last entry, halfway down the bar, where only the
    // bar's background is drawn.
    CHECK(drawn.pixelColor(last.right() + 20, menuBar->height() / 2) == background);
}

TEST_CASE("the menu bar: entries that do not fit are reached by an extension button with its icon")
{
    NoWindowsLeft noWindows;
    // The 90-pixel-wide bar is too narrow for both submenu entries, so its extension button must
    // show.
    Form form("Form1", "Zazavado", FrameStyle::ToolWindow, {90, 60}, clBtnFace(), {"Tahoma", 11});
    auto* bar = create<MenuBar>(form, "MainMenu1", Rect{0, 0, 90, 20}, Font{"Tahoma", 11});
    bar->menu().addSubmenu("Первое меню");
    bar->menu().addSubmenu("Второе меню");
    testing::Driver driver(form);

    auto* extension = widgetOf(*bar)->findChild<QToolButton*>();
    REQUIRE(extension);
    REQUIRE(extension->isVisible());
    // The button gets its icon only as it first shows; without it, it is drawn otherwise.
    CHECK_FALSE(extension->icon().isNull());
    const QImage drawn = extension->grab().toImage();
    extension->setIcon({});
    // Drawing the button again with its icon cleared must give a different image, which shows that
    // the icon really is drawn.
    CHECK(extension->grab().toImage() != drawn);
}

TEST_CASE("screen readers: a caption that comes into view or leaves it shows or hides for them")
{
    NoWindowsLeft noWindows;
    Form form("Form1", "Zazavado", FrameStyle::Dialog, {200, 100}, clLime, {"Tahoma", 11});
    auto* label = create<Label>(form, "Label1", Rect{10, 10, 50, 20}, "Надпись", Sizing::Fixed);
    testing::Driver driver(form);
    ReaderEvents events;
    // Qt's bridge passes on no change of the invisible state; these reach AT-SPI as a change
    // of the state "showing".
    label->moveTo({200, 10});
    CHECK(events.count(widgetOf(*label), QAccessible::ObjectHide) == 1);
    label->moveTo({10, 10});
    CHECK(events.count(widgetOf(*label), QAccessible::ObjectShow) == 1);
}

TEST_CASE("screen readers: a field is editable text, and greyed when it is disabled")
{
    NoWindowsLeft noWindows;
    Form form("Form1", "Тайномер", FrameStyle::Dialog, {200, 100}, clBtnFace(), {"Tahoma", 11});
    auto* edit = create<Edit>(form, "Edit1", Rect{8, 8, 100, 21}, "12");
    testing::Driver driver(form);
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widgetOf(*edit));
    CHECK(object->role() == QAccessible::EditableText);
    CHECK(object->state().editable);
    CHECK(object->state().focusable);
    // Disabling the field shows at once in the state that the same accessible object reports.
    edit->setEnabled(false);
    CHECK(object->state().disabled);
}

TEST_CASE("screen readers: each form's announcement is told by that form's window")
{
    NoWindowsLeft noWindows;
    Form form("Form1", "Тайномер", FrameStyle::Dialog, {200, 100}, clBtnFace(), {"Tahoma", 11});
    Form other("Form2", "Zazavado", FrameStyle::Dialog, {200, 100}, clLime, {"Tahoma", 11});
    auto* button = create<Button>(form, "Button1", Rect{8, 8, 80, 25}, "Жми");
    button->OnClick = [&] {
        form.announce("один");
        other.announce("два");
    };
    // The second form is shown before the driver, so both windows exist when the button is
    // clicked.
    other.show();
    testing::Driver driver(form);
    ReaderEvents events;
    driver.click("Button1");
    std::vector<std::pair<QObject*, QString>> told;
    // Only show events from the two windows are kept, in the order they came, so the comparison
    // also checks that the first form's announcement came before the second's.
    for (const auto& seen : events.seen)
        if (seen.type == QAccessible::ObjectShow && (seen.object == widgetOf(form)
                                                     || seen.object == widgetOf(other)))
            told.emplace_back(seen.object, seen.name);
    const std::vector<std::pair<QObject*, QString>> expected{
        {widgetOf(form), QStringLiteral("один")}, {widgetOf(other), QStringLiteral("два")}};
    CHECK(told == expected);
    // The second form is closed before the case ends, since the leftover-window check runs last.
    other.close();
}
