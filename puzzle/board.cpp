// The rules of the sliding puzzle.
#include "puzzle/board.h"

#include <cstdlib>

namespace puzzle {
namespace {

int columnOf(int cell)
{
    // Cells count from 1, so one is taken off first: cell 5 gives column 0 and cell 16 gives
    // column 3.
    return (cell - 1) % 4;
}

int rowOf(int cell)
{
    // Cell 5 gives row 1, cell 16 gives row 3.
    return (cell - 1) / 4;
}

// Fills the cells in order by drawing again whenever a value repeats. The last cell keeps drawing
// until it hits the one value still unused.
Board drawArrangement(platform::Random& random)
{
    Board board;
    for (int cell = 1; cell <= CellCount; ++cell) {
        bool used = true;
        std::uint8_t value = 0;
        while (used) {
            // Adding 1 moves the draw onto the values 1 to 16, where 16 is EmptyMark.
            value = static_cast<std::uint8_t>(random.random(CellCount) + 1);
            used = false;
            // Only cells already filled are compared. A repeat sets used, which forces another
            // draw.
            for (int earlier = 1; earlier < cell; ++earlier)
                used = used || board[earlier] == value;
        }
        board[cell] = value;
    }
    return board;
}

// Counts the pairs that stand out of order, with the empty cell taken as value 16. The solved
// board with cells 15 and 16 swapped has one inversion, so it is odd.
bool isOddPermutation(const Board& board)
{
    int inversions = 0;
    for (int i = 1; i <= CellCount; ++i)
        for (int j = i + 1; j <= CellCount; ++j)
            inversions += board[i] > board[j];
    return inversions % 2 == 1;
}

} // namespace

Board solvedBoard()
{
    Board board;
    for (int cell = 1; cell <= CellCount; ++cell)
        board[cell] = static_cast<std::uint8_t>(cell);
    return board;
}

Board ShuffleBoard(platform::Random& random)
{
    // Seeds once per deal, so every redraw below continues the same sequence, and a seed fixes the
    // whole deal.
    random.randomize();
    Board board = drawArrangement(random);
    // Rejects draws whose parities disagree and keeps drawing until one passes.
    while (!isSolvable(board))
        board = drawArrangement(random);
    return board;
}

// Every slide swaps the empty cell with a neighbour: it flips the parity of the arrangement
// (the empty cell counted as tile 16) and moves the empty cell one step from its home in
// cell 16. So an arrangement can be brought into order exactly when the two parities agree.
bool isSolvable(const Board& board)
{
    const int empty = cellOf(board, EmptyMark);
    // A board with no empty cell, such as the all-zero Board{}, counts as unsolvable.
    if (empty == 0)
        return false;
    // Measures the taxicab distance from cell 16, which is column 3, row 3. With the empty cell in
    // cell 1 the distance is 6, which is even, so the permutation must be even too. Swapping tile
    // 1 with the empty cell makes it odd, and so unsolvable.
    const int distanceFromHome = std::abs(3 - columnOf(empty)) + std::abs(3 - rowOf(empty));
    return isOddPermutation(board) == (distanceFromHome % 2 == 1);
}

bool isWon(const Board& board)
{
    return board == solvedBoard();
}

int cellOf(const Board& board, std::uint8_t tile)
{
    for (int cell = 1; cell <= CellCount; ++cell)
        if (board[cell] == tile)
            return cell;
    return 0;
}

Direction slideDirection(const Board& board, int cell)
{
    // The column checks keep a tile at a row's end from reaching the next row's start: cell 5
    // minus 1 is cell 4, yet it lies in another row. The row checks keep cell - 4 and cell + 4
    // within 1 to 16.
    if (columnOf(cell) > 0 && board[cell - 1] == EmptyMark)
        return Direction::Left;
    if (columnOf(cell) < 3 && board[cell + 1] == EmptyMark)
        return Direction::Right;
    if (rowOf(cell) > 0 && board[cell - 4] == EmptyMark)
        return Direction::Up;
    if (rowOf(cell) < 3 && board[cell + 4] == EmptyMark)
        return Direction::Down;
    return Direction::None;
}

int targetCell(int cell, Direction direction)
{
    switch (direction) {
    case Direction::Left: return cell - 1;
    case Direction::Right: return cell + 1;
    case Direction::Up: return cell - 4;
    case Direction::Down: return cell + 4;
    case Direction::None: break;
    }
    // Direction::None leaves the cell where it is.
    return cell;
}

Place placeOf(const Board& board, int cell)
{
    // Row and column are shifted to count from 1. besideEmpty is true only when the tile in the
    // cell could slide.
    return {rowOf(cell) + 1, columnOf(cell) + 1, slideDirection(board, cell) != Direction::None};
}

Position cellPosition(int cell)
{
    // Cells are CellSize 50 apart, offset by 2 and 32. Cell 11 is column 2, row 2, so it stands at
    // (102, 132).
    return {columnOf(cell) * CellSize + 2, rowOf(cell) * CellSize + 32};
}

bool beginSlide(MoveState& move, const Board& board, std::uint8_t tile, Position tileAt)
{
    // The tile is recorded even when it cannot slide, so that MovingTile always names the last
    // tile pressed.
    move.MovingTile = tile;
    move.MovingCell = static_cast<std::uint8_t>(cellOf(board, tile));
    // A tile not found on the board gives cell 0, which is kept away from slideDirection and ends
    // as Direction::None.
    move.Direction = move.MovingCell == 0 ? Direction::None : slideDirection(board, move.MovingCell);
    if (move.Direction == Direction::None)
        return false;
    // The start and offsets are set only for a slide that can happen; a refused tile leaves them
    // as they were.
    move.StartLeft = tileAt.left;
    move.StartTop = tileAt.top;
    move.OffsetX = 0;
    move.OffsetY = 0;
    return true;
}

SlideStep stepSlide(MoveState& move, Board& board)
{
    switch (move.Direction) {
    // Each step adds StepSize 10 along the slide, so five steps make SlideLength 50.
    case Direction::Left: move.OffsetX -= StepSize; break;
    case Direction::Right: move.OffsetX += StepSize; break;
    case Direction::Up: move.OffsetY -= StepSize; break;
    case Direction::Down: move.OffsetY += StepSize; break;
    case Direction::None: break;
    }
    // The returned position is taken before any reset, so the last step still reports the full
    // cell's offset.
    SlideStep step{{move.StartLeft + move.OffsetX, move.StartTop + move.OffsetY}, false};
    // Only the offset along the slide changes. At 10 to 40 the slide goes on; at 50 it ends.
    if (std::abs(move.OffsetX) != SlideLength && std::abs(move.OffsetY) != SlideLength)
        return step;

    // The tile moves into the cell slideDirection found empty, and its old cell becomes the empty
    // one.
    endSlide(move);
    board[targetCell(move.MovingCell, move.Direction)] = board[move.MovingCell];
    board[move.MovingCell] = EmptyMark;
    step.complete = true;
    return step;
}

void endSlide(MoveState& move)
{
    // Only the offsets are cleared; Direction, MovingTile and MovingCell keep their values.
    move.OffsetX = 0;
    move.OffsetY = 0;
}

} // namespace puzzle
