// The rules of the sliding puzzle, without a window: deal, solvability, neighbours, slide, win.
#include "puzzle/board.h"

#include <doctest/doctest.h>

#include <set>
#include <string_view>
#include <utility>
#include <vector>

using namespace puzzle;

namespace {

platform::Random seeded(std::uint32_t seed)
{
    // The seed source returns the same seed on every call, so equal seeds give equal deals, as the
    // first test checks.
    return platform::Random([seed] { return seed; });
}

// Slides the tile in `cell` into the empty cell beside it, as five steps of a slide would.
void slide(Board& board, int cell)
{
    MoveState move;
    // The tile must be able to slide, or the test stops here.
    REQUIRE(beginSlide(move, board, board[cell], cellPosition(cell)));
    // Five steps of StepSize 10 cover SlideLength 50. Only the fifth reports the slide complete.
    for (int step = 1; step <= 5; ++step) {
        CAPTURE(step);
        REQUIRE(stepSlide(move, board).complete == (step == 5));
    }
}

} // namespace

TEST_CASE("a deal is a solvable arrangement of all tiles, fixed by its seed")
{
    // The seeds include both ends of the 32-bit range.
    for (std::uint32_t seed : {0u, 1u, 42u, 4096u, 0xFFFFFFFFu}) {
        CAPTURE(seed);
        auto random = seeded(seed);
        const Board board = ShuffleBoard(random);
        // The set merges duplicates, so equality with 1 to 16 proves the board is a permutation.
        const std::set<int> values(board.cells.begin(), board.cells.end());
        CHECK(values == std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        CHECK(isSolvable(board));

        // A fresh generator with the same seed must produce the very same deal.
        auto again = seeded(seed);
        CHECK(ShuffleBoard(again) == board);
    }
}

TEST_CASE("the empty cell of a deal lands anywhere")
{
    std::set<int> emptyCells;
    // 300 deals should between them leave the empty cell in each of the 16 cells.
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        auto random = seeded(seed);
        emptyCells.insert(cellOf(ShuffleBoard(random), EmptyMark));
    }
    CHECK(int(emptyCells.size()) == CellCount);
}

TEST_CASE("random moves keep the board solvable")
{
    // This generator picks among the movable tiles; it deals nothing.
    auto random = seeded(7);
    Board board = solvedBoard();
    for (int move = 0; move < 500; ++move) {
        CAPTURE(move);
        const int empty = cellOf(board, EmptyMark);
        std::vector<int> movable;
        for (int cell = 1; cell <= CellCount; ++cell)
            if (cell != empty && slideDirection(board, cell) != Direction::None)
                movable.push_back(cell);
        // An empty corner has 2 neighbours, an empty edge cell 3, and an inner empty cell 4.
        REQUIRE((movable.size() >= 2 && movable.size() <= 4));
        // random.random(n) serves as an index into the list of movable cells.
        slide(board, movable[random.random(movable.size())]);
        REQUIRE(isSolvable(board));
    }
}

TEST_CASE("swaps from the solved board")
{
    struct Case {
        std::string_view name;
        std::vector<std::pair<int, int>> swaps;
        bool solvable;
    };
    // A swap of two tiles with the empty cell at home flips parity alone, so the board is
    // unsolvable, however far apart the tiles lie. Swapping 15 and 16 moves the empty cell one
    // step and flips parity with it, so the board is solvable. Two swaps restore even parity.
    const Case cases[] = {
        {"tiles 14 and 15", {{14, 15}}, false},
        {"tiles 1 and 2", {{1, 2}}, false},
        {"tiles 3 and 12", {{3, 12}}, false},
        {"empty and far tile 1", {{1, 16}}, false},
        {"empty and neighbour 15, a legal move", {{15, 16}}, true},
        {"two swaps' worth: 1 and 2, then 3 and 4", {{1, 2}, {3, 4}}, true},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        Board board = solvedBoard();
        for (const auto& [cellA, cellB] : c.swaps)
            std::swap(board[cellA], board[cellB]);
        CHECK(isSolvable(board) == c.solvable);
    }
}

TEST_CASE("a tile slides only into the empty cell beside it")
{
    struct Case {
        std::string_view name;
        int emptyCell;
        int tileCell;
        Direction direction;
    };
    const Case cases[] = {
        {"left", 6, 7, Direction::Left},
        {"right", 7, 6, Direction::Right},
        {"up", 2, 6, Direction::Up},
        {"down", 10, 6, Direction::Down},
        {"row end 4 to 5", 5, 4, Direction::None},
        {"row start 5 to 4", 4, 5, Direction::None},
        {"row end 8 to 9", 9, 8, Direction::None},
        {"row start 9 to 8", 8, 9, Direction::None},
        {"row end 12 to 13", 13, 12, Direction::None},
        {"row start 13 to 12", 12, 13, Direction::None},
        {"corner", 6, 11, Direction::None},
        {"far away", 1, 16, Direction::None},
        {"top row, nothing above", 16, 3, Direction::None},
        {"bottom row up", 12, 16, Direction::Up},
        {"first cell right", 2, 1, Direction::Right},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        Board board = solvedBoard();
        // The empty cell moves into emptyCell, and the tile from that cell moves to cell 16.
        std::swap(board[c.emptyCell], board[16]);
        // Guards against a case whose tile cell would itself be the empty one.
        CHECK(board[c.tileCell] != EmptyMark);
        CHECK(slideDirection(board, c.tileCell) == c.direction);

        MoveState move;
        // beginSlide reports whether a slide can start. The fields checked below are filled even
        // when it cannot.
        CHECK(beginSlide(move, board, board[c.tileCell], cellPosition(c.tileCell))
              == (c.direction != Direction::None));
        CHECK(move.MovingTile == board[c.tileCell]);
        CHECK(int(move.MovingCell) == c.tileCell);
        CHECK(move.Direction == c.direction);
    }
}

TEST_CASE("a slide moves the tile in five steps and then records the move")
{
    struct Case {
        std::string_view name;
        int tileCell;
        int dx;
        int dy;
    };
    // The empty cell is 6 in each case.
    const Case cases[] = {
        {"left", 7, -10, 0},
        {"right", 5, 10, 0},
        {"up", 10, 0, -10},
        {"down", 2, 0, 10},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        // Each case deals the empty cell into cell 6, so its tile lands in cell 16.
        Board board = solvedBoard();
        std::swap(board[6], board[16]);
        const std::uint8_t tile = board[c.tileCell];
        const Position start = cellPosition(c.tileCell);
        MoveState move;
        REQUIRE(beginSlide(move, board, tile, start));
        for (int step = 1; step <= 5; ++step) {
            CAPTURE(step);
            const Board before = board;
            const SlideStep result = stepSlide(move, board);
            // After step k the tile stands k * 10 pixels along its way. The board does not change
            // until the last step.
            CHECK(result.tileAt == Position{start.left + step * c.dx, start.top + step * c.dy});
            CHECK(result.complete == (step == 5));
            if (step < 5)
                CHECK(board == before);
        }
        // Five steps of 10 bring the tile exactly onto the empty cell's position.
        CHECK(cellPosition(6) == Position{start.left + 5 * c.dx, start.top + 5 * c.dy});
        CHECK(board[6] == tile);
        CHECK(board[c.tileCell] == EmptyMark);
        // The last step leaves no offset behind.
        CHECK(move.OffsetX == 0);
        CHECK(move.OffsetY == 0);
    }
}

TEST_CASE("cell positions on the form")
{
    CHECK(cellPosition(1) == Position{2, 32});
    // Cell 4 is column 3: 3 * 50 + 2 = 152.
    CHECK(cellPosition(4) == Position{152, 32});
    CHECK(cellPosition(5) == Position{2, 82});
    CHECK(cellPosition(11) == Position{102, 132});
    CHECK(cellPosition(16) == Position{152, 182});
}

TEST_CASE("the winning arrangement")
{
    CHECK(isWon(solvedBoard()));
    Board board = solvedBoard();
    // Tile 15 now sits in cell 16, with the empty cell in 15.
    std::swap(board[15], board[16]);
    CHECK(!isWon(board));
    CHECK(isSolvable(board));
    // The tile in cell 16 slides left into cell 15 and wins.
    slide(board, 16);
    CHECK(isWon(board));
    // The all-zero board before any deal is not a win.
    CHECK(!isWon(Board{}));
}
