// The installed game folder tried as a person would, in a real X server under a real window
// manager: the menu starts the games as processes of their own, with real pointer and keys.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "launcher/tests/desktop_session.h"
#include "launcher/tests/form_layout.h"
#include "platform/application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace endtoend;

namespace {

const char* const puzzleTitle = "Zazavado";
const char* const guessTitle = "Тайномер";
// Qt's X11 platform takes a window for inactive only this long after its focus out, in case
// a focus in follows; and a little more, for a machine under load.
constexpr int qtFocusOutDelayMs = 400 + 200;

} // namespace

TEST_SUITE("placement") {

// A window centred on the whole screen stands the panel's half height too low: only the work
// area's centre passes.
TEST_CASE_FIXTURE(GameFolderCase, "each window is centred in the work area and stays where moved")
{
    const char* const files[] = {"launcher", "Data/Zazavado", "Data/Тайномер"};
    for (const char* file : files) {
        SUBCASE(file) {
            const qint64 pid = startInstalled(QString::fromUtf8(file));
            REQUIRE(pid);
            const Window shown = waitForWindow([&](const Window& w) { return w.pid == pid; });
            REQUIRE_MESSAGE(shown.pid, "no window appeared");
            const Window centred = waitUntilCentred(shown);
            CHECK_MESSAGE(centringFault(centred).isEmpty(), centringFault(centred).toStdString());
            frameScreenshot(centred,
                            QFileInfo(QString::fromUtf8(file)).fileName() + "-under-window-manager");

            // Moved at once, while the program may still be settling its placement.
            const QPoint target(40, 60);
            xdotool({"windowmove", centred.id, QString::number(target.x()),
                     QString::number(target.y())});
            Window moved = centred;
            REQUIRE(waitUntil([&] {
                return (moved = describe(centred.id)).client.topLeft()
                       != centred.client.topLeft();
            }));
            // Where the frame or the client lands on the point depends on the window manager's
            // gravity: within the frame's extents of it either way.
            CHECK_MESSAGE((moved.frame().topLeft() - target).manhattanLength()
                              <= moved.extents.left() + moved.extents.top(),
                          "moved to " << moved.frame().x() << "," << moved.frame().y());
            // Nothing is awaited here: the window must not go back, so it is watched a while.
            observe();
            CHECK(describe(centred.id).frame() == moved.frame());
        }
    }
}

// Openbox lays a title bar's boxes out from its right end, the same for every window; a
// window of its own that may do everything shows where they stand and how each looks.
// Qt's Motif hints ask for the close box alone, but openbox leaves its minimise box on every
// window of the normal type whatever those hints say. The fixed size takes maximising away,
// yet openbox still draws the maximise box, inert, wherever another box stands between its
// place and the title (its stock theme draws an inert box as it draws a live one).
TEST_CASE_FIXTURE(GameFolderCase, "each title bar holds the boxes openbox leaves it")
{
    QMargins referenceExtents;
    QImage reference;
    QList<TitleBarMark> marks;
    // The boxes lie in the right half of the bar; the window's icon at its left end.
    REQUIRE(waitUntil([&] {
        reference = referenceFrame(referenceExtents);
        marks = titleBarMarks(reference, referenceExtents);
        marks.removeIf([&](const TitleBarMark& m) { return m.left < reference.width() / 2; });
        return marks.size() == 3;
    }));
    // Openbox's stock layout of the boxes, left to right.
    const QStringList boxNames = {"minimise", "maximise", "close"};
    QList<QImage> boxes;
    for (const TitleBarMark& mark : marks)
        boxes.append(markImage(reference, referenceExtents, mark));
    // Where the boxes stand, counted from the bar's right end.
    const int boxesSpan = reference.width() - marks.first().left;

    struct Program {
        const char* file;
        QStringList boxes;
    };
    const Program programs[] = {
        {"launcher", {"minimise", "maximise", "close"}},
        {"Data/Zazavado", {"minimise", "maximise", "close"}},
        {"Data/Тайномер", {"minimise", "maximise", "close"}},
    };
    for (const Program& program : programs) {
        SUBCASE(program.file) {
            const Window form = startGame(QString::fromUtf8(program.file));
            const QStringList actions = atomNames(form.id, "_NET_WM_ALLOWED_ACTIONS");
            CAPTURE(actions.join(", "));
            for (const char* action : {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MOVE"})
                CHECK(actions.contains(action));
            for (const char* action :
                 {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                  "_NET_WM_ACTION_RESIZE"})
                CHECK_FALSE(actions.contains(action));
            CHECK(actions.contains("_NET_WM_ACTION_MINIMIZE")
                  == program.boxes.contains("minimise"));

            const QString name =
                QFileInfo(QString::fromUtf8(program.file)).fileName() + "-title-bar";
            QStringList shown;
            QList<TitleBarMark> shownMarks;
            // Openbox draws the bar of the active window once it has seen the focus come: the
            // close box then stands at the right end as it does on the reference.
            const bool drawnActive = waitUntil([&] {
                const QImage frame = frameScreenshot(form, name);
                shown.clear();
                shownMarks.clear();
                for (const TitleBarMark& mark : titleBarMarks(frame, form.extents)) {
                    if (mark.left < frame.width() - boxesSpan)
                        continue;
                    const qsizetype box = boxes.indexOf(markImage(frame, form.extents, mark));
                    shown.append(box < 0 ? QStringLiteral("?") : boxNames[box]);
                    shownMarks.append(mark);
                }
                return !shown.isEmpty() && shown.last() == "close";
            });
            CHECK_MESSAGE(drawnActive, "no close box at the bar's right end");
            REQUIRE(shown == program.boxes);

            // A click on the maximise box, where one shows, leaves the window as it was.
            const qsizetype maximise = shown.indexOf("maximise");
            if (maximise >= 0) {
                const TitleBarMark& box = shownMarks[maximise];
                const QPoint centre = form.frame().topLeft()
                                      + QPoint(box.left + box.width / 2, form.extents.top() / 2);
                xdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y())});
                xdotool({"click", "1"});
                // Nothing is awaited: the window must not grow, so it is watched a while.
                observe();
                CHECK(describe(form.id).frame() == form.frame());
                CHECK(atomNames(form.id, "_NET_WM_STATE").filter("MAXIMIZED").isEmpty());
            }
        }
    }
}

// In a Wayland session Qt draws its own title bar, with every box, and no window can be placed:
// a program takes the X display the session offers, unless its user chose Wayland.
TEST_CASE_FIXTURE(GameFolderCase, "in a Wayland session a game shows on the X display unless Wayland is chosen")
{
    const WaylandCompositor compositor;
    struct Start {
        const char* name;
        QStringList arguments;
        // QT_QPA_PLATFORM, where the user set it.
        const char* platform;
        bool onX;
    };
    const Start starts[] = {
        {"no platform chosen", {}, nullptr, true},
        {"QT_QPA_PLATFORM=wayland", {}, "wayland", false},
        {"-platform wayland", {"-platform", "wayland"}, nullptr, false},
    };
    for (const Start& start : starts) {
        SUBCASE(start.name) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove("QT_QPA_PLATFORM");
            compositor.addTo(environment);
            if (start.platform)
                environment.insert("QT_QPA_PLATFORM", start.platform);
            // libwayland writes each message the program sends or receives to its standard error.
            environment.insert("WAYLAND_DEBUG", "1");
            const QTemporaryDir logs;
            const QString log = logs.filePath("wayland.log");
            const qint64 pid = startInstalled("Data/Zazavado", start.arguments, environment, log);
            REQUIRE(pid);
            const auto waylandSaid = [&log](const char* text) {
                QFile file(log);
                return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
            };
            if (start.onX) {
                const Window shown = waitForWindow([&](const Window& w) { return w.pid == pid; });
                REQUIRE_MESSAGE(shown.pid, "no window on the X display");
                const Window centred = waitUntilCentred(shown);
                CHECK_MESSAGE(centringFault(centred).isEmpty(), centringFault(centred).toStdString());
                CHECK_FALSE(waylandSaid("xdg_toplevel"));
            } else {
                // Its window is given its title and a buffer of its pixels on Wayland.
                CHECK_MESSAGE(waitUntil([&] {
                    return waylandSaid("set_title(\"Zazavado\")") && waylandSaid(".attach(wl_buffer@");
                }), "no window on Wayland");
                observe();
                CHECK(windowsOf(pid) == 0);
            }
        }
    }
}

} // TEST_SUITE("placement")

TEST_SUITE("the menu") {

TEST_CASE_FIXTURE(GameFolderCase, "the menu starts each game, which outlives it")
{
    const MenuLayout& menu = formLayouts().menu;
    struct Game {
        const char* title;
        QRect caption;
        QSize client;
    };
    const Game games[] = {
        {puzzleTitle, menu.puzzleCaption, formLayouts().puzzle.client},
        {guessTitle, menu.guessCaption, formLayouts().guess.client},
    };
    for (const Game& each : games) {
        SUBCASE(each.title) {
            const QString title = QString::fromUtf8(each.title);
            startMenu();
            screenshot(menuWindow_, "menu");
            clickCaption(each.caption);
            const Window game =
                waitForGameWindow([&](const Window& w) { return w.name == title; });
            REQUIRE_MESSAGE(game.pid, "no game window appeared");
            CHECK(game.size == each.client);
            CHECK(currentDirectoryOf(game.pid) == QDir(currentDirectory()).canonicalPath());

            // Closing the menu leaves the game running.
            menu_.terminate();
            REQUIRE(menu_.waitForFinished(waitLimitMs));
            // What must not come is watched for a while: an error box after the window (the
            // picture stands in the current directory), or the game ending with the menu.
            observe();
            CHECK(windowsOf(game.pid) == 1);
            CHECK(alive(game.pid));
            screenshot(game, title);
        }
    }
}

// A right or a middle click on a caption is no click: nothing starts, no box shows.
TEST_CASE_FIXTURE(GameFolderCase, "only a left click on a caption starts a game")
{
    const MenuLayout& menu = formLayouts().menu;
    startMenu();
    for (const QRect& caption : {menu.puzzleCaption, menu.guessCaption, menu.otherCaption})
        for (int button : {3, 2})
            clickCaption(caption, button);
    // A start takes well under the period; nothing may start in it.
    observe();
    CHECK(processesFrom(folder()) == QList<qint64>{menu_.processId()});
    CHECK(windowsOf(menu_.processId()) == 1);

    clickCaption(menu.guessCaption, 1);
    const Window game = waitForGameWindow(
        [](const Window& w) { return w.name == QString::fromUtf8(guessTitle); });
    CHECK_MESSAGE(game.pid, "a left click started nothing");
}

TEST_CASE_FIXTURE(GameFolderCase, "a caption turns pale under the pointer")
{
    const MenuLayout& menu = formLayouts().menu;
    startMenu();
    const QRect caption = menu.guessCaption;

    QImage image = screenshot(menuWindow_, "menu-at-rest");
    CHECK(pixelsOf(image, caption, menu.captionColour) > 20);
    CHECK(pixelsOf(image, caption, menu.litCaptionColour) == 0);

    xdotool({"mousemove", "--window", menuWindow_.id, QString::number(caption.center().x()),
             QString::number(caption.center().y())});
    CHECK(waitUntil([&] {
        return pixelsOf(screenshot(menuWindow_, "menu-hover"), caption, menu.litCaptionColour)
               > 20;
    }));
    CHECK(pixelsOf(screenshot(menuWindow_, "menu-hover"), caption, menu.captionColour) == 0);

    xdotool({"mousemove", "--window", menuWindow_.id, "5", "5"});
    CHECK(waitUntil([&] {
        return pixelsOf(screenshot(menuWindow_, "menu-left"), caption, menu.captionColour) > 20;
    }));
}

TEST_CASE_FIXTURE(GameFolderCase, "a missing program shows an error box and the menu goes on")
{
    const MenuLayout& menu = formLayouts().menu;
    startMenu();
    clickCaption(menu.otherCaption);
    const Window box = waitForWindow([this](const Window& w) {
        return w.pid == menu_.processId() && w.id != menuWindow_.id;
    });
    REQUIRE_MESSAGE(!box.id.isEmpty(), "no error box appeared");
    checkBox(menuWindow_, box, "missing-program-error-under-window-manager");
    CHECK(hasErrorIcon(screenshot(box, "missing-program-error")));
    closeBox(box);
    waitUntilActive(menuWindow_);

    clickCaption(menu.puzzleCaption);
    const Window game = waitForGameWindow(
        [](const Window& w) { return w.name == QString::fromUtf8(puzzleTitle); });
    CHECK_MESSAGE(game.pid, "the menu started nothing after the error");
}

TEST_CASE_FIXTURE(GameFolderCase, "the number game without its picture shows one error box")
{
    const GuessLayout& layout = formLayouts().guess;
    removePicture();
    startMenu();
    clickCaption(formLayouts().menu.guessCaption);
    const Window box = waitForGameWindow(
        [](const Window& w) { return w.name == QString::fromUtf8(guessTitle); });
    REQUIRE_MESSAGE(box.pid, "no error box appeared");
    CHECK(box.size != layout.client);
    screenshot(box, "picture-error");
    closeBox(box);

    const Window game = waitForGameWindow([&](const Window& w) { return w.pid == box.pid; });
    REQUIRE_MESSAGE(game.pid, "no game window followed the box");
    CHECK(game.size == layout.client);
    // No second box may follow the window; one is watched for a while.
    observe();
    CHECK(windowsOf(game.pid) == 1);
    screenshot(game, "guess-without-picture");
}

} // TEST_SUITE("the menu")

TEST_SUITE("a larger scale") {

// Qt scales the windows of programs started on a screen of 144 pixels per inch by 1.5, text
// and all, and the forms' own scale stays at 100 percent: the layout read here lies 1.5 times
// as far, and nothing is scaled twice.
TEST_CASE_FIXTURE(GameFolderCase, "at 150 percent the menu is centred, its captions whole in their places, and a click starts a game")
{
    const MenuLayout& menu = formLayouts().menu;
    setScreenPixelsPerInch(144);
    startMenu();
    const Window centred = waitUntilCentred(menuWindow_);
    CHECK_MESSAGE(centringFault(centred).isEmpty(), centringFault(centred).toStdString());
    const QImage image = frameScreenshot(centred, "menu-at-150-percent");
    const QImage client = screenshot(menuWindow_, "menu-at-150-percent-client");
    for (const QRect& caption : {menu.puzzleCaption, menu.guessCaption, menu.otherCaption}) {
        const QRect place = onScreen(caption);
        CAPTURE(place);
        // The text reaches from one end of its place to the other, and not beyond.
        const int quarter = place.width() / 4;
        CHECK(pixelsOf(client, place.adjusted(0, 0, -3 * quarter, 0), menu.captionColour) > 0);
        CHECK(pixelsOf(client, place.adjusted(3 * quarter, 0, 0, 0), menu.captionColour) > 0);
        CHECK(pixelsOf(client, QRect(place.right() + 3, place.top(), quarter, place.height()),
                       menu.captionColour)
              == 0);
    }

    clickCaption(onScreen(menu.puzzleCaption));
    const Window game =
        waitForGameWindow([](const Window& w) { return w.name == QString::fromUtf8(puzzleTitle); });
    REQUIRE_MESSAGE(game.pid, "the scaled caption started nothing");
    CHECK(game.size == onScreen(formLayouts().puzzle.client));
    const Window gameCentred = waitUntilCentred(game);
    CHECK_MESSAGE(centringFault(gameCentred).isEmpty(), centringFault(gameCentred).toStdString());
    frameScreenshot(gameCentred, "puzzle-at-150-percent");
}

// Shown whole at its own size, the picture fills the larger window: neither enlarged nor cut
// to what a window shows at 100 percent.
TEST_CASE_FIXTURE(GameFolderCase, "at 150 percent the number game shows its picture at its own size")
{
    const GuessLayout& layout = formLayouts().guess;
    setScreenPixelsPerInch(144);
    const Window form = startGame("Data/Тайномер");
    CHECK(form.size == onScreen(layout.client));
    const QImage shown = screenshot(form, "guess-at-150-percent");
    const QImage picture(folder() + "/Числа.jpg");
    REQUIRE(!picture.isNull());
    const QRect area = onScreen(layout.imageArea);
    CAPTURE(area);
    // The area may begin half a pixel down, where Qt rounds the menu bar's height.
    int bestMatch = 0;
    for (const int top : {area.top(), area.top() + 1}) {
        int matching = 0;
        for (int y = 0; y < area.height() - 1; ++y)
            for (int x = 0; x < area.width(); ++x) {
                const QColor on = shown.pixelColor(area.left() + x, top + y);
                const QColor in = picture.pixelColor(x, y);
                matching += std::abs(on.red() - in.red()) + std::abs(on.green() - in.green())
                                + std::abs(on.blue() - in.blue())
                            <= 24;
            }
        bestMatch = std::max(bestMatch, matching);
    }
    CHECK(bestMatch >= 0.99 * area.width() * (area.height() - 1));
}

} // TEST_SUITE("a larger scale")

TEST_SUITE("boxes and focus") {

TEST_CASE_FIXTURE(GameFolderCase, "the number game's boxes give the focus back to the form")
{
    const GuessLayout& layout = formLayouts().guess;
    const Window form = startGame("Data/Тайномер");
    using Step = MenuStep;

    // "Справка" is the last entry of the bar: a step left from the first one.
    openFirstMenu(form, layout.firstMenuEntry.center());
    menuKey(form, "Left", Step::Switches);
    menuKey(form, "Return", Step::ClosesAll);
    const Window about = waitForBoxOf(form);
    checkBox(form, about, "guess-about");
    // Qt copies a box's text on Ctrl+C on Windows only, so the box is known by its look: a
    // message, not an error, of the four lines of the rules.
    const QImage rules = screenshot(about, "guess-about-client");
    CHECK(!hasErrorIcon(rules));
    CHECK_MESSAGE(about.size.height() > 100, about.size.height());
    closeBox(about);
    waitUntilActive(form);

    // "Игра" → "Новая игра" → "С компьютером"; Enter in "от" goes on to "до".
    openFirstMenu(form, layout.firstMenuEntry.center());
    menuKey(form, "Down", Step::Moves);
    menuKey(form, "Right", Step::Opens);
    menuKey(form, "Return", Step::ClosesAll);
    type({"Return", "ctrl+a", "a", "b", "c", "Return"});
    const Window error = waitForBoxOf(form);
    checkBox(form, error, "guess-error");
    const QImage abc = screenshot(error, "guess-error-client");
    CHECK(hasErrorIcon(abc));
    closeBox(error);
    waitUntilActive(form);

    // Only "до" holds "abc"; the key typed after the box lands at its end, and Enter there
    // checks the interval again, with the new text in the box.
    CHECK(copiedBy({"5", "ctrl+a", "ctrl+c"}) == QStringLiteral("abc5"));
    type({"Return"});
    const Window again = waitForBoxOf(form);
    REQUIRE_MESSAGE(!again.id.isEmpty(), "Enter after the box reached no field that checks it");
    const QImage abc5 = screenshot(again, "guess-error-again-client");
    CHECK(hasErrorIcon(abc5));
    CHECK(abc5 != abc);
    closeBox(again);
}

TEST_CASE_FIXTURE(GameFolderCase, "the puzzle's boxes give the focus back to the form")
{
    const GameLayout& layout = formLayouts().puzzle;
    const Window form = startGame("Data/Zazavado");

    // The tiles, once dealt, cover the lime board below the menu bar.
    const QRect boardArea(0, layout.menuBar.bottom() + 1, layout.client.width(),
                          layout.client.height() - layout.menuBar.bottom() - 1);
    const auto board = [&] { return screenshot(form, "puzzle-board").copy(boardArea); };
    const auto limeShare = [](const QImage& image) {
        return double(pixelsOf(image, image.rect(), QColor(0, 255, 0)))
               / (image.width() * image.height());
    };
    const QImage empty = board();
    CHECK_MESSAGE(limeShare(empty) > 0.95, limeShare(empty));
    // The unseen "Новая игра" button holds the focus at start: Enter deals.
    type({"Return"});
    CHECK(waitUntil([&] { return limeShare(board()) < 0.5; }));
    QImage dealt = board();

    // The boxes of "Справка": "О программе" and "Автор" (the game has no error a player can
    // cause). After each, Enter deals again: the focus went back to the button.
    struct Case {
        const char* name;
        bool author;
        int lines;
    };
    const Case cases[] = {
        {"puzzle-about", false, 6},
        {"puzzle-author", true, 2},
    };
    QList<int> heights;
    for (const Case& each : cases) {
        INFO(each.name);
        openFirstMenu(form, layout.firstMenuEntry.center());
        menuKey(form, "Right", MenuStep::Switches);
        if (each.author)
            menuKey(form, "Down", MenuStep::Moves);
        menuKey(form, "Return", MenuStep::ClosesAll);
        const Window box = waitForBoxOf(form);
        checkBox(form, box, each.name);
        CHECK(!hasErrorIcon(screenshot(box, QString(each.name) + "-client")));
        heights.append(box.size.height());
        closeBox(box);
        waitUntilActive(form);
        type({"Return"});
        CHECK(waitUntil([&] { return board() != dealt; }));
        dealt = board();
    }
    // The rules run to more lines than the author's note: each entry opened its own box.
    REQUIRE(heights.size() == 2);
    CHECK_MESSAGE(heights[0] > heights[1], heights[0] << ", " << heights[1]);
}

// Against the computer, after "Задать интервал", the guess field is the only place for keys;
// it takes them again when the window comes back from another one.
TEST_CASE_FIXTURE(GameFolderCase, "the guess field has the focus after the window is activated")
{
    const GuessLayout& layout = formLayouts().guess;
    Window form = startGame("Data/Тайномер");
    openFirstMenu(form, layout.firstMenuEntry.center());
    menuKey(form, "Down", MenuStep::Moves);
    menuKey(form, "Right", MenuStep::Opens);
    menuKey(form, "Return", MenuStep::ClosesAll);

    // The click has been taken once the players' fields show below the button.
    const QRect belowButton =
        layout.playersPanel.intersected(QRect(0, layout.setIntervalButton.bottom() + 1,
                                              layout.client.width(), layout.client.height()));
    const QImage before = screenshotOf(form.id).copy(belowButton);
    xdotool({"mousemove", "--window", form.id,
             QString::number(layout.setIntervalButton.center().x()),
             QString::number(layout.setIntervalButton.center().y())});
    xdotool({"click", "1"});
    REQUIRE_MESSAGE(waitUntil([&] { return screenshotOf(form.id).copy(belowButton) != before; }),
                    "the game did not start");
    screenshot(form, "guess-game-started");

    // The menu is to cover none of the game, so that the game's own look shows when the
    // guess field takes the focus: its frame is drawn otherwise then.
    xdotool({"windowmove", form.id, "20", "20"});
    REQUIRE(waitUntil([&] { return describe(form.id).client.topLeft() != form.client.topLeft(); }));
    form = describe(form.id);
    const QPoint edge(layout.guessField.center().x(), layout.guessField.top());
    const auto fieldEdge = [&] { return screenshotOf(form.id).pixel(edge); };
    // The button hid itself with the focus: the form holds it, and keys go nowhere.
    const QRgb withoutFocus = fieldEdge();

    // The menu's window takes the activation away, as a click on another program would.
    startMenu();
    // Qt sees a focus out only after a delay of its own, and a focus back in within it as no
    // change at all. Nothing in the game's look shows when that delay is over, so it is waited
    // out: the game must have seen itself inactive before it comes back.
    observe(qtFocusOutDelayMs);
    xdotool({"windowactivate", "--sync", form.id});
    waitUntilActive(form);
    // Keys sent before the window knows it is active would be lost: they go once the field
    // shows that it holds the focus.
    REQUIRE_MESSAGE(waitUntil([&] { return fieldEdge() != withoutFocus; }),
                    "the guess field did not take the focus");

    type({"7"});
    screenshot(form, "guess-typed-after-activation");
    CHECK(copiedBy({"ctrl+a", "ctrl+c"}) == QStringLiteral("07"));
}

} // TEST_SUITE("boxes and focus")

int main(int argc, char* argv[])
{
    XServer server;
    if (!server.running()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return EXIT_FAILURE;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The application object of the programs themselves: the forms whose layout the cases
    // read are built on it, and it grabs the screen and holds the clipboard for the test.
    platform::Application application(argc, argv);
    doctest::Context context(argc, argv);
    const int result = context.run();
    Desktop::end();
    return result;
}
