// The rules of the sliding puzzle: the board, the deal, the layout of cells and the slide of a tile.
#pragma once

#include "platform/random.h"

#include <array>
#include <cstdint>

namespace puzzle {

constexpr int CellCount = 16;
constexpr std::uint8_t EmptyMark = 16;

// Which tile lies in each cell. Cells are numbered 1 to 16 row by row from the top left;
// each holds a tile number 1 to 15 or EmptyMark. Before the first deal every cell is 0.
struct Board {
    std::array<std::uint8_t, CellCount> cells{};

    std::uint8_t& operator[](int cell) { return cells[cell - 1]; }
    std::uint8_t operator[](int cell) const { return cells[cell - 1]; }
    bool operator==(const Board&) const = default;
};

// The winning arrangement: tile i in cell i, the empty cell last.
Board solvedBoard();

// Draws each cell's value among those not yet used, the empty cell included, and draws
// again while the arrangement cannot be brought into order. Seeds the generator once.
Board ShuffleBoard(platform::Random& random);

bool isSolvable(const Board& board);
bool isWon(const Board& board);

// The cell that holds `tile`, or 0 when it lies nowhere.
int cellOf(const Board& board, std::uint8_t tile);

enum class Direction : std::uint8_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

// The way the tile in `cell` can slide: toward the empty cell beside it in its row or column,
// never across the end of a row.
Direction slideDirection(const Board& board, int cell);
int targetCell(int cell, Direction direction);

struct Position {
    int left = 0;
    int top = 0;
    bool operator==(const Position&) const = default;
};

// Where a tile stands, as a player is told it: its row and column, each from 1, and whether it
// lies beside the empty cell, so that it can slide.
struct Place {
    int row = 0;
    int column = 0;
    bool besideEmpty = false;
    bool operator==(const Place&) const = default;
};
// The place of `cell`'s tile.
Place placeOf(const Board& board, int cell);

constexpr int CellSize = 50;
// Where the tile that lies in `cell` stands on the form.
Position cellPosition(int cell);

// The slide under way. Between slides both offsets are 0; during one, exactly one is not.
struct MoveState {
    puzzle::Direction Direction = puzzle::Direction::None;
    std::uint8_t MovingTile = 0;
    std::uint8_t MovingCell = 0;
    std::int32_t StartLeft = 0;
    std::int32_t StartTop = 0;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
};

// Takes the clicked tile; returns whether it can slide. A tile that cannot still becomes the
// moving tile, with Direction None.
bool beginSlide(MoveState& move, const Board& board, std::uint8_t tile, Position tileAt);

struct SlideStep {
    Position tileAt;
    bool complete = false;
};

constexpr int StepSize = 10;
constexpr int SlideLength = CellSize;

// Moves the tile one step; the last step resets the offsets and records the move on the board.
SlideStep stepSlide(MoveState& move, Board& board);

// Ends the slide under way: both offsets back to 0.
void endSlide(MoveState& move);

} // namespace puzzle
