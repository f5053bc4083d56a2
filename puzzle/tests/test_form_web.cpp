// The puzzle's window as the page realises it: each of a slide's five steps in a frame of its
// own, a box that takes all of the page's input while it waits, and the menu bar's keys and
// presses as the desktop's.
#include "platform/dialogs.h"
#include "platform/testing/driver.h"
#include "platform/testing/printing.h"
#include "platform/timer.h"
#include "platform/web/testing/test_driver.h"
#include "puzzle/unit15.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::testing::Driver;
using platform::testing::Key;

namespace {

// "StartBtn" is tile 1; tile k is "Button" k - 1.
std::string tileName(int number)
{
    return number == 1 ? "StartBtn" : "Button" + std::to_string(number - 1);
}

// The winning arrangement with the empty cell at 6 (tile 6 in cell 16): the tiles of cells 5,
// 7, 10 and 2 can slide into it.
puzzle::Board emptyAtSix()
{
    puzzle::Board board = puzzle::solvedBoard();
    std::swap(board[6], board[16]);
    return board;
}

struct PuzzlePage {
    platform::Random random{[seed = 5u]() mutable { return seed++; }};
    puzzle::TMainForm form{random};
    Driver driver{form};

    const platform::Timer& timer() const { return driver.find<platform::Timer>("Timer"); }
    const platform::MenuBar& bar() const { return driver.find<platform::MenuBar>("ActionMainMenuBar1"); }
    // Whether Enter deals a new board, as it does while Button15 holds the focus.
    bool enterDeals()
    {
        const puzzle::Board before = form.board();
        driver.press(Key::Enter);
        return form.board() != before && puzzle::isSolvable(form.board());
    }
};

} // namespace

TEST_CASE("Each of a slide's five steps is drawn in a frame of its own")
{
    platform::Random random{[] { return 5u; }};
    puzzle::TMainForm form(random);
    platform::testing::Driver driver(form);
    const platform::Timer& timer = driver.find<platform::Timer>("Timer");
    const puzzle::Board board = emptyAtSix();
    const struct {
        const char* tile;
        platform::Point step;
    } slides[] = {
        {"Button4", {10, 0}},
        {"Button6", {-10, 0}},
        {"Button9", {0, -10}},
        {"Button1", {0, 10}},
    };
    for (const auto& slide : slides) {
        CAPTURE(slide.tile);
        form.dealBoard(board);
        const platform::Button& tile = driver.find<platform::Button>(slide.tile);
        const platform::Point start = tile.bounds().topLeft();
        driver.click(slide.tile);
        REQUIRE(timer.enabled());
        platform::testing::watchFrames(tile);
        REQUIRE(driver.waitUntil([&] { return !timer.enabled(); }, 2000));
        std::vector<platform::Point> drawn = platform::testing::framesWatched();
        // A step shown for more than one frame counts once.
        drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
        std::vector<platform::Point> steps;
        for (int i = 1; i <= 5; ++i)
            steps.push_back({start.x + slide.step.x * i, start.y + slide.step.y * i});
        CHECK(drawn == steps);
    }
}

// «О программе» chosen with the mouse; while its box waits, the page's input is tried on the
// window under it, as a screen reader, the keyboard and the pointer would.
TEST_CASE("A box takes all of the page's input until its OK closes it")
{
    namespace page = platform::testing;
    PuzzlePage window;
    const puzzle::Board board = emptyAtSix();
    window.form.dealBoard(board);
    REQUIRE(window.driver.focusedName() == "Button15");
    const std::string beside = tileName(board[5]);

    int boxesSeen = 0;
    platform::Timer inBox(window.form, "InBox", 1);
    inBox.OnTimer = [&] {
        if (!page::boxOpen())
            return;
        inBox.setEnabled(false);
        ++boxesSeen;
        CHECK(page::boxFocused());
        // Screen readers are told the box is modal, and find nothing of the form under it.
        CHECK(page::boxModalToReaders());
        CHECK_FALSE(window.driver.readerView(beside).offered);
        CHECK_FALSE(window.driver.readerView("Button15").offered);

        page::focusAsReader(window.driver.find(beside));
        CHECK(page::boxFocused());
        CHECK(page::boxOnTop());
        page::tabFromOutside();
        CHECK(page::boxFocused());
        CHECK(page::boxOnTop());
        for (const Key key : {Key::Tab, Key::BackTab}) {
            window.driver.press(key);
            CHECK(page::boxFocused());
        }

        window.driver.click(beside);
        CHECK_FALSE(window.timer().enabled());
        window.driver.choose("Action1");
        CHECK(window.form.board() == board);
        CHECK_FALSE(page::menuOpen());
        CHECK(page::boxOnTop());

        page::clickBoxOk();
        CHECK_FALSE(page::boxOpen());
        if (page::boxOpen())
            page::closeBox();
    };
    inBox.setEnabled(true);
    window.driver.choose("Action3");
    CHECK(boxesSeen == 1);
    CHECK_FALSE(page::boxOpen());
    // The window is the player's again, the focus where it was.
    CHECK(window.driver.focusedName() == "Button15");
    CHECK(window.enterDeals());
    window.driver.click(tileName(window.form.board()[1]));
    CHECK(window.form.moveState().MovingTile == window.form.board()[1]);
}

TEST_CASE("The keyboard's menu gives the focus back to the control that had it")
{
    namespace page = platform::testing;
    struct Case {
        std::vector<std::string> keys;
        bool deals;
    };
    // Escape leaves a submenu for the bar, and the bar for the form.
    const Case cases[] = {
        {{"F10", "ArrowDown", "Enter"}, true},
        {{"Alt", "ArrowDown", "Enter"}, true},
        {{"F10", "Escape"}, false},
        {{"F10", "ArrowDown", "Escape", "Escape"}, false},
        {{"Alt", "Alt"}, false},
    };
    for (const Case& c : cases) {
        std::string keys;
        for (const std::string& key : c.keys)
            keys += (keys.empty() ? "" : ", ") + key;
        CAPTURE(keys);
        PuzzlePage window;
        REQUIRE(window.driver.focusedName() == "Button15");
        for (const std::string& key : c.keys) {
            if (key == "ArrowDown")
                window.driver.press(Key::Down);
            else if (key == "Enter")
                window.driver.press(Key::Enter);
            else
                page::pressChord({key});
            // The layer's control has the focus back only as the menus close.
            if (&key == &c.keys.front())
                CHECK(page::menuFocused());
        }
        CHECK_FALSE(page::menuOpen());
        CHECK((window.form.board()[1] != 0) == c.deals);
        CHECK(window.driver.focusedName() == "Button15");
        CHECK(window.enterDeals());
        CHECK(window.enterDeals());
    }
}

TEST_CASE("Alt takes the menu bar as it is let go, and only with no other key between")
{
    namespace page = platform::testing;
    struct Case {
        std::vector<std::string> keys;
        bool takesBar;
    };
    const Case cases[] = {
        {{"Alt", "Shift"}, false},
        {{"Alt", "Tab"}, false},
        {{"Alt"}, true},
        {{"F10"}, true},
        {{"Shift", "F10"}, false},
    };
    for (const Case& c : cases) {
        std::string keys;
        for (const std::string& key : c.keys)
            keys += (keys.empty() ? "" : "+") + key;
        CAPTURE(keys);
        PuzzlePage window;
        page::pressChord(c.keys);
        CHECK(page::menuFocused() == c.takesBar);
        if (!c.takesBar) {
            CHECK(window.driver.focusedName() == "Button15");
            CHECK(window.enterDeals());
            CHECK_FALSE(page::menuOpen());
        }
    }
}

TEST_CASE("A press outside an open menu closes it")
{
    namespace page = platform::testing;
    PuzzlePage window;
    const puzzle::Board board = emptyAtSix();
    window.form.dealBoard(board);
    page::clickBarEntry(window.bar(), 0);
    REQUIRE(page::menuOpen());
    window.driver.click(tileName(board[5]));
    CHECK_FALSE(page::menuOpen());
    CHECK(window.timer().enabled());
    CHECK(window.driver.focusedName() == tileName(board[5]));
}

// A reader speaks a one-character button's description in place of its name, and speaks each
// change of the focused control's description: the tile's number and place are one name, and
// the place a slide gives it is heard by the form's announcement alone.
TEST_CASE("A tile is heard with its number and place, and a slide once")
{
    namespace page = platform::testing;
    PuzzlePage window;
    window.form.dealBoard(emptyAtSix());
    platform::Control& tile = window.driver.find(tileName(5));
    CHECK(page::ownNameToReaders(tile) == "5 ряд 2, столбец 1, рядом с пустой клеткой");
    CHECK(page::ownDescriptionToReaders(tile).empty());

    tile.setFocus();
    window.driver.takeAnnouncements();
    const std::string before = page::ownDescriptionToReaders(tile);
    window.driver.press(Key::Space);
    REQUIRE(window.driver.waitUntil([&] { return !window.timer().enabled(); }, 5000));
    std::vector<std::string> heard = window.driver.takeAnnouncements();
    const std::string after = page::ownDescriptionToReaders(tile);
    if (!after.empty() && after != before)
        heard.insert(heard.begin(), after);
    CHECK(heard == std::vector<std::string>{"ряд 2, столбец 2, рядом с пустой клеткой"});
    CHECK(window.driver.readerView(tile).description == "ряд 2, столбец 2, рядом с пустой клеткой");
}
