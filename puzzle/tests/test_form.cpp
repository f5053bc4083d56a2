// The window of the sliding puzzle driven through its controls: deal, slide, win, focus, menu.
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/testing/driver.h"
#include "platform/testing/printing.h"
#include "platform/testing/scaled_layout.h"
#include "puzzle/unit15.h"

#include <doctest/doctest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace puzzle;
using platform::testing::Driver;
using platform::testing::Key;

namespace doctest {
// Makes doctest print a failing Board as its 16 values in cell order.
template <>
struct StringMaker<Board> {
    static String convert(const Board& board)
    {
        std::string text = "{";
        for (const std::uint8_t value : board.cells)
            text += " " + std::to_string(value);
        return (text + " }").c_str();
    }
};
} // namespace doctest

namespace {

// Tile numbers row by row, 16 for the empty cell.
Board boardOf(std::array<int, 16> values)
{
    Board board;
    for (int cell = 1; cell <= CellCount; ++cell)
        board[cell] = static_cast<std::uint8_t>(values[cell - 1]);
    return board;
}

// The winning arrangement with the empty cell swapped into `emptyCell`.
Board solvedWithEmptyAt(int emptyCell)
{
    Board board = solvedBoard();
    // The tile numbered emptyCell ends up in cell 16. solvedWithEmptyAt(6), for one, puts tile 6
    // there.
    std::swap(board[emptyCell], board[16]);
    return board;
}

// One move from the winning arrangement: tile 15 slides right into cell 16.
const Board oneMoveFromWin = boardOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 15});

// "StartBtn" is tile 1; tile k is "Button" k - 1.
std::string tileName(int number)
{
    // Tile 2 is "Button1" and tile 15 is "Button14", so "Button15" is no tile: it is the button
    // that deals.
    return number == 1 ? "StartBtn" : "Button" + std::to_string(number - 1);
}

platform::Point cellAt(int cell)
{
    const Position at = cellPosition(cell);
    return {at.left, at.top};
}

// One frame of a 60 Hz screen, the shortest time between two ticks.
constexpr int FrameMs = 16;

// The members are built in declaration order: title, boxes, random, form, driver. The caption is
// set before the form exists, and the driver, which needs the form, comes last.
struct PuzzleWindow {
    // The caption of the boxes, as the program's main sets it, before the form exists.
    struct Title {
        // Sets the caption that the test cases expect on the form and its boxes.
        Title() { platform::setApplicationTitle("Zazavado"); }
    };


    platform::Button& tile(int number) const { return driver.find<platform::Button>(tileName(number)); }
    platform::Button& newGameButton() const { return driver.find<platform::Button>("Button15"); }
    platform::Timer& timer() const { return driver.find<platform::Timer>("Timer"); }
    platform::Action& action(const char* name) const { return driver.find<platform::Action>(name); }

    // The board as the tiles on screen show it.
    Board shownBoard() const
    {
        // Every cell starts empty. Each tile then writes its number into the cell whose top-left
        // corner it stands on. A tile halfway through a slide matches no cell, which leaves two
        // cells empty.
        Board board;
        for (int cell = 1; cell <= CellCount; ++cell)
            board[cell] = EmptyMark;
        for (int number = 1; number <= 15; ++number) {
            // A hidden tile means no board is shown, and the result is the all-zero Board{}.
            if (!tile(number).visible())
                return {};
            for (int cell = 1; cell <= CellCount; ++cell)
                if (tile(number).bounds().topLeft() == cellAt(cell))
                    board[cell] = static_cast<std::uint8_t>(number);
        }
        return board;
    }

    // Waits until the slide under way has come to rest.
    void finishSlide() { REQUIRE(driver.waitUntil([this] { return !timer().enabled(); }, 2000)); }

    // Clicks the tile and records where it stands after the click and after each step that
    // follows, until it comes to rest.
    std::vector<platform::Point> slidePositions(int number)
    {
        const platform::Button& moving = tile(number);
        driver.click(tileName(number));
        // The click itself makes the first step, so the first position recorded is already 10
        // pixels along.
        std::vector<platform::Point> positions{moving.bounds().topLeft()};
        CHECK(timer().enabled());
        // Waits, at most 2000 ms at a time, until the tile moves or the timer stops. Only moves
        // are recorded, so a tick that moves nothing adds no point.
        while (timer().enabled()) {
            const platform::Point last = positions.back();
            REQUIRE(driver.waitUntil(
                [&] { return moving.bounds().topLeft() != last || !timer().enabled(); }, 2000));
            if (moving.bounds().topLeft() != last)
                positions.push_back(moving.bounds().topLeft());
        }
        return positions;
    }

    Title title;
    platform::BoxRecorder boxes;
    // The seed source counts up from 5, so each deal is seeded afresh and two deals in one window
    // differ.
    platform::Random random{[seed = 5u]() mutable { return seed++; }};
    // The form is given the window's generator, so every deal it makes draws from it.
    TMainForm form{random};
    Driver driver{form};
};

} // namespace

TEST_CASE("At start-up the tiles are hidden and only the unseen button takes keys")
{
    PuzzleWindow window;
    CHECK(window.form.caption() == "Zazavado");
    // The form is 206 by 234 pixels, with a green background.
    CHECK(window.form.bounds().size() == platform::Size{206, 234});
    CHECK(window.form.colour() == platform::Colour{0, 255, 0});
    for (int number = 1; number <= 15; ++number) {
        CAPTURE(number);
        CHECK_FALSE(window.tile(number).visible());
        CHECK(window.tile(number).caption() == std::to_string(number));
        CHECK(window.tile(number).bounds().size() == platform::Size{50, 50});
    }
    CHECK(window.newGameButton().visible());
    // Button15 lies outside the 206-by-234 form, so it is never seen, yet it takes the focus and
    // keys.
    CHECK(window.newGameButton().bounds() == platform::Rect{251, 480, 75, 75});
    CHECK_FALSE(window.timer().enabled());
    // No message box has been shown at start-up.
    CHECK(window.boxes.boxes().empty());

    SUBCASE("the components, in the order of creation")
    {
        // The 23 components: the menu bar, the 15 tiles, Button15, the action manager, four
        // actions and the timer.
        std::vector<std::string> expected{"ActionMainMenuBar1"};
        for (int number = 1; number <= 15; ++number)
            expected.push_back(tileName(number));
        for (const char* name :
             {"Button15", "ActionManager", "Action1", "Action2", "Action3", "Action4", "Timer"})
            expected.push_back(name);
        REQUIRE(expected.size() == 23);
        std::vector<std::string> names;
        for (const platform::Component* component : window.form.components())
            names.push_back(component->name());
        CHECK(names == expected);
    }
    SUBCASE("the first tab stop, Button15, holds the focus, and Enter deals")
    {
        CHECK(window.driver.focusedName() == "Button15");
        // Enter presses Button15, which deals; the focus stays on it.
        window.driver.press(Key::Enter);
        const Board dealt = window.shownBoard();
        CHECK(isSolvable(dealt));
        CHECK(window.driver.focusedName() == "Button15");
    }
    SUBCASE("Tab keeps the focus on Button15; Space and then Enter deal anew")
    {
        // With the tiles hidden, Tab finds no stop other than Button15.
        window.driver.press(Key::Tab);
        CHECK(window.driver.focusedName() == "Button15");

        window.driver.press(Key::Space);
        const Board first = window.shownBoard();
        CHECK(isSolvable(first));
        CHECK(window.driver.focusedName() == "Button15");

        window.driver.press(Key::Enter);
        const Board second = window.shownBoard();
        CHECK(isSolvable(second));
        // The seed source gave a new seed for the second deal, so the boards differ.
        CHECK(second != first);
    }
    // No subcase here shows a message box.
    CHECK(window.boxes.boxes().empty());
}

TEST_CASE("The menu and its texts")
{
    PuzzleWindow window;
    const std::vector<platform::MenuItem>& top =
        window.driver.find<platform::MenuBar>("ActionMainMenuBar1").menu().items();
    // Two top entries, each with a submenu of its own.
    REQUIRE(top.size() == 2);
    CHECK(top[0].caption == "Игра");
    CHECK(top[1].caption == "Справка");
    const struct {
        std::size_t entry;
        const char* action;
        const char* caption;
    } items[] = {
        {0, "Action1", "Новая игра"},
        {0, "Action2", "Выход"},
        {1, "Action3", "О программе"},
        {1, "Action4", "Автор"},
    };
    // Each submenu must hold exactly its actions, in the table's order.
    for (std::size_t entry = 0; entry < 2; ++entry) {
        CAPTURE(entry);
        REQUIRE(top[entry].submenu != nullptr);
        std::vector<const platform::Action*> shown, expected;
        for (const platform::MenuItem& item : top[entry].submenu->items())
            shown.push_back(item.action);
        for (const auto& item : items)
            if (item.entry == entry)
                expected.push_back(&window.action(item.action));
        CHECK(shown == expected);
    }
    for (const auto& item : items) {
        CAPTURE(item.action);
        CHECK(window.action(item.action).caption() == item.caption);
    }

    // The last two actions each show a message box.
    window.driver.choose("Action3");
    window.driver.choose("Action4");
    REQUIRE(window.boxes.boxes().size() == 2);
    std::vector<std::string> rules;
    std::istringstream rulesText(window.boxes.boxes()[0].text);
    // The lines of the rules are split on carriage returns.
    for (std::string line; std::getline(rulesText, line, '\r');)
        rules.push_back(line);
    CHECK(rules == std::vector<std::string>{
                       "Правила",
                       "Цель игры состоит в том, чтобы выстроить все числа по порядку.",
                       "Цифры выбираются произвольно в начале новой игры.",
                       "",
                       "Управление",
                       "Нажмите на ячейку, чтобы сместить ее в рядом стоящую пустую клетку.",
                   });
    CHECK(window.boxes.boxes()[1].text == "Выполнил: Ворнелов.\rЛицей \"Теснодар\", 2011 год.");
    // Both boxes are plain messages under the application's title.
    for (const platform::ShownBox& box : window.boxes.boxes()) {
        CHECK(box.caption == "Zazavado");
        CHECK(box.kind == platform::BoxKind::Message);
    }
}

TEST_CASE("Keys move the focus among the tiles")
{
    PuzzleWindow window;
    SUBCASE("Tab and BackTab follow the tiles' numbers, wherever they lie, then Button15")
    {
        // The tiles are dealt in reverse, so their order on the board is opposite to their
        // numbers.
        window.form.dealBoard(boardOf({16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
        window.tile(1).setFocus();
        for (int number = 2; number <= 15; ++number) {
            window.driver.press(Key::Tab);
            CHECK(window.driver.focusedName() == tileName(number));
        }
        // After tile 15, Tab goes to Button15 and then wraps round to tile 1. BackTab goes back to
        // Button15.
        window.driver.press(Key::Tab);
        CHECK(window.driver.focusedName() == "Button15");
        window.driver.press(Key::Tab);
        CHECK(window.driver.focusedName() == "StartBtn");
        window.driver.press(Key::BackTab);
        CHECK(window.driver.focusedName() == "Button15");
    }
    SUBCASE("the arrow keys go to the next and the previous tile, and slide nothing")
    {
        window.form.dealBoard(solvedBoard());
        window.tile(5).setFocus();
        const struct {
            Key key;
            int focusedTile;
        } presses[] = {{Key::Right, 6}, {Key::Down, 7}, {Key::Left, 6}, {Key::Up, 5}};
        for (const auto& press : presses) {
            window.driver.press(press.key);
            CHECK(window.driver.focusedName() == tileName(press.focusedTile));
        }
        // The arrows only move the focus; no slide starts.
        CHECK_FALSE(window.timer().enabled());
    }
}

TEST_CASE("A slide shows the tile at five positions, 10 pixels apart")
{
    // The empty cell is 6.
    const struct {
        const char* name;
        int tileCell;
        platform::Point step;
    } slides[] = {
        {"left", 7, {-10, 0}},
        {"right", 5, {10, 0}},
        {"up", 10, {0, -10}},
        {"down", 2, {0, 10}},
    };
    // Each slide gets a fresh window, so no state carries over between cases.
    for (const auto& slide : slides) {
        CAPTURE(slide.name);
        PuzzleWindow window;
        Board board = solvedWithEmptyAt(6);
        window.form.dealBoard(board);
        const int number = board[slide.tileCell];
        const platform::Point start = window.tile(number).bounds().topLeft();

        const std::vector<platform::Point> positions = window.slidePositions(number);
        // The click makes the first step and four ticks make the rest, which gives five positions.
        REQUIRE(positions.size() == 5);
        for (int i = 0; i < 5; ++i) {
            CAPTURE(i);
            CHECK(positions[i] == platform::Point{start.x + slide.step.x * (i + 1),
                                                  start.y + slide.step.y * (i + 1)});
        }
        CHECK(window.tile(number).bounds().topLeft() == cellAt(6));
        // Brings the expected board up to date with the finished move.
        board[6] = static_cast<std::uint8_t>(number);
        board[slide.tileCell] = EmptyMark;
        CHECK(window.shownBoard() == board);
        CHECK(window.boxes.boxes().empty());
    }
}

TEST_CASE("The ticks of a slide come one frame apart at least")
{
    PuzzleWindow window;
    // The delivered interval is checked before the slide, not only measured during it.
    CHECK(window.timer().deliveredIntervalMs() >= FrameMs);

    Board board = solvedWithEmptyAt(6);
    window.form.dealBoard(board);
    const auto start = std::chrono::steady_clock::now();
    // Tile 5 lies in cell 5 and slides right into the empty cell 6.
    window.driver.click(tileName(board[5]));
    window.finishSlide();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    CAPTURE(ms);
    // The click makes the first of five steps; four ticks follow. How long a slide takes
    // is the benchmark's to say: a bound from above would fail on a busy machine.
    CHECK(ms >= 4 * FrameMs);
    // However long the slide took, the tile ends on cell 6.
    CHECK(window.tile(board[5]).bounds().topLeft() == cellAt(6));
}

TEST_CASE("Tiles that cannot move stay put")
{
    const struct {
        const char* name;
        int emptyCell;
        int tileCell;
    } cases[] = {
        {"4 beside empty 5", 5, 4},
        {"5 beside empty 4", 4, 5},
        {"8 beside empty 9", 9, 8},
        {"9 beside empty 8", 8, 9},
        {"12 beside empty 13", 13, 12},
        {"13 beside empty 12", 12, 13},
        {"corner", 6, 11},
        {"far away", 16, 1},
    };
    // Every case gives the tile a neighbouring number or a nearby place, and none of them can
    // slide. A click must start no timer and must leave the board as dealt.
    for (const auto& each : cases) {
        CAPTURE(each.name);
        PuzzleWindow window;
        const Board board = solvedWithEmptyAt(each.emptyCell);
        window.form.dealBoard(board);
        window.driver.click(tileName(board[each.tileCell]));
        CHECK_FALSE(window.timer().enabled());
        CHECK(window.shownBoard() == board);
    }
}

TEST_CASE("The winning slide")
{
    PuzzleWindow window;
    window.form.dealBoard(oneMoveFromWin);
    bool tilesStoodDuringMessage = false;
    std::vector<std::string> heardAtMessage;
    // Runs while the box is shown: it records whether the tiles stood solved with Button15 visible
    // and the timer stopped, and takes what had been announced so far.
    window.boxes.onShow = [&](const platform::ShownBox&) {
        tilesStoodDuringMessage = window.shownBoard() == solvedBoard()
                                  && window.newGameButton().visible() && !window.timer().enabled();
        heardAtMessage = window.driver.takeAnnouncements();
    };
    window.tile(15).setFocus();
    window.driver.click(tileName(15));
    window.finishSlide();

    SUBCASE("screen readers hear the tile's last place before the message, the tiles' going after it")
    {
        CHECK(heardAtMessage
              == std::vector<std::string>{"ряд 4, столбец 3, рядом с пустой клеткой"});
        // After the message, the hiding of the tiles is announced.
        CHECK(window.driver.takeAnnouncements() == std::vector<std::string>{"Плитки убраны"});
    }
    SUBCASE("shows the message, then hides the tiles and Button15")
    {
        REQUIRE(window.boxes.boxes().size() == 1);
        CHECK(window.boxes.boxes()[0].text == "Вы выиграли!");
        CHECK(window.boxes.boxes()[0].caption == "Zazavado");
        CHECK(tilesStoodDuringMessage);
        for (int number = 1; number <= 15; ++number) {
            CAPTURE(number);
            CHECK_FALSE(window.tile(number).visible());
        }
        CHECK_FALSE(window.newGameButton().visible());
        // With the tiles and Button15 hidden, the focus falls to the form itself.
        CHECK(window.driver.focusedName() == "MainForm");
    }
    SUBCASE("then only the menu deals")
    {
        REQUIRE(window.driver.focusedName() == "MainForm");
        // Space and Enter on the form deal nothing, so the tiles stay hidden.
        window.driver.press(Key::Space);
        window.driver.press(Key::Enter);
        CHECK_FALSE(window.tile(1).visible());

        window.driver.choose("Action1");
        CHECK(isSolvable(window.shownBoard()));
        // The menu's deal shows the tiles but leaves Button15 hidden.
        CHECK_FALSE(window.newGameButton().visible());
    }
    SUBCASE("after the menu's deal, the form activated anew gives tile 1 the focus")
    {
        window.driver.choose("Action1");
        REQUIRE(window.driver.focusedName() == "MainForm");
        // Activating the form again after the menu's deal puts the focus on tile 1.
        window.driver.activateAwayAndBack();
        CHECK(window.driver.focusedName() == "StartBtn");

        // Space presses tile 1: it becomes the moving tile, and slides if it can.
        const Board dealt = window.form.board();
        window.driver.press(Key::Space);
        CHECK(window.form.moveState().MovingTile == 1);
        // The timer runs only if tile 1 can slide on the dealt board; either way it has become the
        // moving tile.
        CHECK(window.timer().enabled()
              == (slideDirection(dealt, cellOf(dealt, 1)) != Direction::None));
    }
}

TEST_CASE("A click during a slide is ignored")
{
    PuzzleWindow window;
    // The empty cell is 6; tiles in cells 5 and 7 could both move into it.
    Board board = solvedWithEmptyAt(6);
    window.form.dealBoard(board);
    // Tile 5 starts its slide; the click on tile 7 comes while the timer runs.
    window.driver.click(tileName(board[5]));
    window.driver.click(tileName(board[7]));
    window.finishSlide();
    CHECK(window.tile(board[5]).bounds().topLeft() == cellAt(6));
    // Tile 7 has not moved from its cell.
    CHECK(window.tile(board[7]).bounds().topLeft() == cellAt(7));
}

TEST_CASE("A deal during a slide ends it")
{
    PuzzleWindow window;
    Board board = solvedWithEmptyAt(6);
    window.form.dealBoard(board);
    window.driver.click(tileName(board[5]));
    REQUIRE(window.timer().enabled());
    // The click already made the first step, so the offset is no longer 0.
    REQUIRE(window.form.moveState().OffsetX != 0);

    // Dealing stops the timer and clears the offsets.
    window.driver.choose("Action1");
    CHECK_FALSE(window.timer().enabled());
    CHECK(window.form.moveState().OffsetX == 0);
    CHECK(window.form.moveState().OffsetY == 0);
    const Board dealt = window.shownBoard();
    CHECK(isSolvable(dealt));

    // The next slide starts from the new board, a full cell long.
    const int empty = cellOf(dealt, EmptyMark);
    int movable = 0;
    // Takes the first cell, apart from the empty one, whose tile can slide.
    for (int cell = 1; cell <= CellCount && !movable; ++cell)
        if (cell != empty && slideDirection(dealt, cell) != Direction::None)
            movable = cell;
    REQUIRE(movable != 0);
    window.driver.click(tileName(dealt[movable]));
    window.finishSlide();
    // The tile lands on the empty cell, which shows the slide ran a full 50 pixels from a fresh
    // start.
    CHECK(window.tile(dealt[movable]).bounds().topLeft() == cellAt(empty));
}

TEST_CASE("A deal while a step of the slide is due moves no tile after it")
{
    PuzzleWindow window;
    const Board board = solvedWithEmptyAt(6);
    window.form.dealBoard(board);
    window.driver.click(tileName(board[5]));
    REQUIRE(window.timer().enabled());
    // The next steps fall due while the loop is held, as behind a long handler; the deal
    // comes before the loop takes them.
    window.driver.holdEvents(100);
    const Board dealt = solvedWithEmptyAt(11);
    window.form.dealBoard(dealt);
    window.driver.processEvents(100);
    CHECK_FALSE(window.timer().enabled());
    // The steps taken afterwards move no tile from the new board.
    CHECK(window.shownBoard() == dealt);
}

TEST_CASE("Screen readers are told where each tile stands, and where a slide takes it")
{
    using platform::testing::ReaderRole;
    PuzzleWindow window;
    // Never seen, yet the keys reach it: screen readers offer it under its own caption.
    const auto unseen = window.driver.readerView("Button15");
    CHECK(unseen.role == ReaderRole::Button);
    CHECK(unseen.name == "Новая игра");
    CHECK(unseen.offered);

    window.form.dealBoard(oneMoveFromWin);
    // Tiles 1 to 15 in order; the empty cell is at row 4, column 3.
    const char* const places[] = {
        "ряд 1, столбец 1", "ряд 1, столбец 2", "ряд 1, столбец 3", "ряд 1, столбец 4",
        "ряд 2, столбец 1", "ряд 2, столбец 2", "ряд 2, столбец 3", "ряд 2, столбец 4",
        "ряд 3, столбец 1", "ряд 3, столбец 2", "ряд 3, столбец 3, рядом с пустой клеткой",
        "ряд 3, столбец 4", "ряд 4, столбец 1", "ряд 4, столбец 2, рядом с пустой клеткой",
        "ряд 4, столбец 4, рядом с пустой клеткой",
    };
    for (int number = 1; number <= 15; ++number) {
        CAPTURE(number);
        const auto view = window.driver.readerView(tileName(number));
        CHECK(view.role == ReaderRole::Button);
        CHECK(view.name == std::to_string(number));
        CHECK(view.description == places[number - 1]);
    }

    SUBCASE("a slide by Space ends with the tile's new place spoken")
    {
        window.tile(14).setFocus();
        window.driver.press(Key::Space);
        window.finishSlide();
    }
    SUBCASE("a slide by a click ends with the tile's new place spoken")
    {
        window.driver.click(tileName(14));
        window.finishSlide();
    }
    // Both subcases end here. Tile 14 has moved to cell 15, row 4, column 3, beside the empty
    // cell, which is now 14.
    CHECK(window.driver.takeAnnouncements()
          == std::vector<std::string>{"ряд 4, столбец 3, рядом с пустой клеткой"});
    // Tile 15 is no longer beside the empty cell, and tile 13 now is.
    CHECK(window.driver.readerView(tileName(15)).description == "ряд 4, столбец 4");
    CHECK(window.driver.readerView(tileName(13)).description
          == "ряд 4, столбец 1, рядом с пустой клеткой");

    // A tile that cannot move says nothing new.
    window.driver.click(tileName(1));
    // The tile in cell 1 cannot slide, so after the events are handled nothing has been announced.
    window.driver.processEvents();
    CHECK(window.driver.takeAnnouncements().empty());
}

TEST_CASE("Screen readers hear each deal with the place of the empty cell")
{
    PuzzleWindow window;
    const auto dealt = [&] {
        const int cell = cellOf(window.form.board(), EmptyMark);
        // Builds the expected text from the form's own board. An empty cell 7 gives row 2, column
        // 3.
        return "Новая раскладка, пустая клетка: ряд " + std::to_string((cell - 1) / 4 + 1)
               + ", столбец " + std::to_string((cell - 1) % 4 + 1);
    };
    // Button15 holds the focus at start.
    window.driver.press(Key::Enter);
    CHECK(window.driver.takeAnnouncements() == std::vector<std::string>{dealt()});
    window.driver.choose("Action1");
    CHECK(window.driver.takeAnnouncements() == std::vector<std::string>{dealt()});

    // A tile that holds the focus says its new place after the deal, where that changed.
    window.tile(1).setFocus();
    for (int deal = 0; deal < 4; ++deal) {
        CAPTURE(deal);
        // The focused tile's place is read before and after each deal. Its new place is added
        // after ". " only when it changed.
        const std::string before = window.driver.readerView(tileName(1)).description;
        window.driver.choose("Action1");
        const std::string after = window.driver.readerView(tileName(1)).description;
        CHECK(window.driver.takeAnnouncements()
              == std::vector<std::string>{dealt() + (after == before ? "" : ". " + after)});
    }
}

TEST_CASE("Space and Enter on a tile slide it; repeats during the slide are ignored")
{
    PuzzleWindow window;
    window.form.dealBoard(oneMoveFromWin);
    window.tile(1).setFocus();
    // Tile 1 in cell 1 is far from the empty cell 15, so Space starts no slide.
    window.driver.press(Key::Space);
    CHECK_FALSE(window.timer().enabled());

    // Space slides tile 14 into the empty cell 15.
    window.tile(14).setFocus();
    // Tile 14 lies beside the empty cell 15.
    window.driver.press(Key::Space);
    CHECK(window.timer().enabled());
    window.finishSlide();
    CHECK(window.tile(14).bounds().topLeft() == cellAt(15));

    // Enter slides it back; held down, the key repeats, and the repeats during the slide
    // are ignored.
    window.driver.press(Key::Enter);
    CHECK(window.timer().enabled());
    // The timer is still running, so the second Enter is ignored.
    window.driver.press(Key::Enter);
    window.finishSlide();
    CHECK(window.shownBoard() == oneMoveFromWin);
    // The board is back one move from the win, so no box has been shown.
    CHECK(window.boxes.boxes().empty());
}

TEST_CASE("\"Выход\" ends the message loop, even during a slide")
{
    PuzzleWindow window;
    window.form.dealBoard(oneMoveFromWin);
    // The slide is left running while the application's loop starts.
    window.driver.click(tileName(15));
    REQUIRE(window.timer().enabled());

    // Timers of the test's own, not among the form's components.
    platform::Timer chooseExit(window.form, "ChooseExit", 0);
    chooseExit.OnTimer = [&] {
        chooseExit.setEnabled(false);
        window.driver.choose("Action2");
    };
    bool timedOut = false;
    // If the loop has not ended after 5000 ms, the watchdog ends it and records the timeout, so a
    // hang fails the test instead of blocking it.
    platform::Timer watchdog(window.form, "Watchdog", 5000);
    watchdog.OnTimer = [&] {
        watchdog.setEnabled(false);
        timedOut = true;
        platform::terminateApplication();
    };
    chooseExit.setEnabled(true);
    watchdog.setEnabled(true);
    // A return of 0 means the loop ended normally.
    CHECK(platform::testing::testApplication().run() == 0);
    CHECK_FALSE(timedOut);
}

// Thousands of random clicks, keys, deals and waits; after each, the board is a permutation,
// and it agrees with the tiles on screen, save the one tile that is sliding.
TEST_CASE("Random play keeps the board and the screen in agreement")
{
    // Each seed plays in a subcase of its own, which CTest runs apart (tests/CMakeLists.txt).
    for (unsigned seed : {1u, 2u, 3u, 20261216u}) SUBCASE("seed " + doctest::toString(seed)) {
        CAPTURE(seed);
        PuzzleWindow window;
        std::mt19937 draw(seed);
        const Key keys[] = {Key::Space, Key::Enter, Key::Tab,   Key::BackTab,
                            Key::Left,  Key::Right, Key::Up,    Key::Down};
        bool dealt = false;
        int slides = 0;

        // Slides take their frames in real time, however fast the steps go: past the first
        // 5000 steps, play goes on until more than 100 slides have started.
        for (int step = 0; step < 5000 || (slides <= 100 && step < 20000); ++step) {
            CAPTURE(step);
            // Values 0 and 1 click a tile, 2 presses a key, 3 deals once in eight, and 4 and 5
            // handle 0 to 2 events.
            switch (draw() % 6) {
            case 0:
            case 1: {
                const int number = int(draw() % 15) + 1;
                if (window.tile(number).visible()) {
                    const bool idle = !window.timer().enabled();
                    window.driver.click(tileName(number));
                    // A click counts as a slide only if the timer was off before it and is running
                    // after it.
                    slides += idle && window.timer().enabled();
                }
                break;
            }
            case 2: window.driver.press(keys[draw() % std::size(keys)]); break;
            case 3:
                if (draw() % 8 == 0) {
                    window.driver.choose("Action1");
                    dealt = true;
                }
                break;
            default: window.driver.processEvents(int(draw() % 3));
            }
            // Checks begin after the first deal, since before it the board holds only zeros.
            dealt = dealt || window.tile(1).visible();
            if (!dealt)
                continue;

            const Board& board = window.form.board();
            const MoveState& move = window.form.moveState();
            const std::set<int> values(board.cells.begin(), board.cells.end());
            INFO("the board is a permutation");
            // Sixteen distinct values from 1 to 16 make a permutation.
            REQUIRE((values.size() == 16 && *values.begin() == 1 && *values.rbegin() == 16));
            const bool sliding = window.timer().enabled();
            CAPTURE(move.OffsetX);
            CAPTURE(move.OffsetY);
            if (sliding) {
                INFO("a slide is under way with one offset, a whole number of steps short of a cell");
                // Exactly one offset is nonzero, in steps of 10, and it is less than a full 50:
                // from 10 to 40 either way.
                REQUIRE(((move.OffsetX == 0) != (move.OffsetY == 0)
                         && std::abs(move.OffsetX + move.OffsetY) % 10 == 0
                         && std::abs(move.OffsetX + move.OffsetY) < 50));
            } else {
                INFO("no offsets are left between slides");
                REQUIRE((move.OffsetX == 0 && move.OffsetY == 0));
            }
            // A win hides tile 1, and all tiles must then be hidden together.
            const bool won = !window.tile(1).visible();
            for (int number = 1; number <= 15; ++number) {
                CAPTURE(number);
                REQUIRE(window.tile(number).visible() == !won);
                // The sliding tile stands at its start plus the offsets; every other tile stands
                // on its cell.
                const platform::Point expected =
                    sliding && number == move.MovingTile
                        ? platform::Point{move.StartLeft + move.OffsetX, move.StartTop + move.OffsetY}
                        : cellAt(cellOf(board, std::uint8_t(number)));
                REQUIRE(window.tile(number).bounds().topLeft() == expected);
            }
        }
        CHECK(slides > 100);
    }
}

// Run again by the tests at each scale of the screen: tiles that meet in the stored layout
// meet on the screen too, however the scale rounds.
TEST_CASE("scaled: the tiles lie on a gapless grid, after a deal and after a slide")
{
    PuzzleWindow window;
    // The layout is checked at this scale before any deal.
    platform::testing::checkShownAtScale(window.driver);
    CHECK(window.driver.menuBarInOneRow());

    const auto checkGrid = [&window] {
        platform::testing::checkShownAtScale(window.driver);
        // Indexed by cell, with slot 0 unused. The empty cell has no tile and stays unset.
        std::array<std::optional<platform::Rect>, CellCount + 1> shown;
        for (int cell = 1; cell <= CellCount; ++cell)
            if (const std::uint8_t number = window.form.board()[cell]; number != EmptyMark)
                shown[cell] = window.driver.shownBounds(window.tile(number));
        for (int cell = 1; cell <= CellCount; ++cell) {
            CAPTURE(cell);
            const int right = cell + 1;
            const int below = cell + 4;
            // Cells in the right column are skipped, since cell + 1 starts the next row.
            if (shown[cell] && cell % 4 != 0 && shown[right]) {
                // Each right edge meets the next tile's left edge exactly, with no gap or overlap
                // after rounding.
                CHECK(shown[cell]->left + shown[cell]->width == shown[right]->left);
                CHECK(shown[cell]->top == shown[right]->top);
            }
            // The same is checked downward: a bottom edge must meet the top edge of the tile
            // below.
            if (shown[cell] && below <= CellCount && shown[below]) {
                CHECK(shown[cell]->top + shown[cell]->height == shown[below]->top);
                CHECK(shown[cell]->left == shown[below]->left);
            }
        }
    };
    // The empty cell is 11, and tile 11 sits in cell 16.
    window.form.dealBoard(solvedWithEmptyAt(11));
    checkGrid();
    // Tile 12 slides left into the empty cell 11.
    window.driver.click(tileName(12));
    window.finishSlide();
    CHECK(window.form.board()[11] == 12);
    checkGrid();
}
