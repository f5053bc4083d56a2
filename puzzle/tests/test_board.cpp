// The rules of the sliding puzzle, without a window: deal, solvability, neighbours, slide, win.
#include "board.h"

#include <QtTest>

#include <set>

using namespace puzzle;

namespace {

platform::Random seeded(std::uint32_t seed)
{
    return platform::Random([seed] { return seed; });
}

// Slides the tile in `cell` into the empty cell beside it, as five steps of a slide would.
void slide(Board& board, int cell)
{
    MoveState move;
    QVERIFY(beginSlide(move, board, board[cell], cellPosition(cell)));
    for (int step = 1; step <= 5; ++step)
        QCOMPARE(stepSlide(move, board).complete, step == 5);
}

} // namespace

Q_DECLARE_METATYPE(Direction)

class TestPuzzleBoard : public QObject {
    Q_OBJECT
private slots:
    void dealIsSolvablePermutation_data();
    void dealIsSolvablePermutation();
    void emptyCellLandsAnywhere();
    void randomMovesStaySolvable();
    void swapsFromSolved_data();
    void swapsFromSolved();
    void neighbourTests_data();
    void neighbourTests();
    void slideStepsAndRecordsMove_data();
    void slideStepsAndRecordsMove();
    void cellPositions();
    void winningArrangement();
};

void TestPuzzleBoard::dealIsSolvablePermutation_data()
{
    QTest::addColumn<uint>("seed");
    for (uint seed : {0u, 1u, 42u, 4096u, 0xFFFFFFFFu})
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

void TestPuzzleBoard::dealIsSolvablePermutation()
{
    QFETCH(uint, seed);
    auto random = seeded(seed);
    const Board board = ShuffleBoard(random);
    std::set<int> values(board.cells.begin(), board.cells.end());
    QCOMPARE(values, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    QVERIFY(isSolvable(board));

    auto again = seeded(seed);
    QCOMPARE(ShuffleBoard(again), board);
}

void TestPuzzleBoard::emptyCellLandsAnywhere()
{
    std::set<int> emptyCells;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        auto random = seeded(seed);
        emptyCells.insert(cellOf(ShuffleBoard(random), EmptyMark));
    }
    QCOMPARE(int(emptyCells.size()), CellCount);
}

void TestPuzzleBoard::randomMovesStaySolvable()
{
    auto random = seeded(7);
    Board board = solvedBoard();
    for (int move = 0; move < 500; ++move) {
        const int empty = cellOf(board, EmptyMark);
        std::vector<int> movable;
        for (int cell = 1; cell <= CellCount; ++cell)
            if (cell != empty && slideDirection(board, cell) != Direction::None)
                movable.push_back(cell);
        QVERIFY(movable.size() >= 2 && movable.size() <= 4);
        slide(board, movable[random.random(movable.size())]);
        QVERIFY2(isSolvable(board), qPrintable(QString("after move %1").arg(move)));
    }
}

void TestPuzzleBoard::swapsFromSolved_data()
{
    QTest::addColumn<int>("cellA");
    QTest::addColumn<int>("cellB");
    QTest::addColumn<bool>("solvable");
    QTest::newRow("tiles 14 and 15") << 14 << 15 << false;
    QTest::newRow("tiles 1 and 2") << 1 << 2 << false;
    QTest::newRow("tiles 3 and 12") << 3 << 12 << false;
    QTest::newRow("empty and far tile 1") << 1 << 16 << false;
    QTest::newRow("empty and neighbour 15, a legal move") << 15 << 16 << true;
    QTest::newRow("two swaps' worth: 1 and 2, then 3 and 4") << 0 << 0 << true;
}

void TestPuzzleBoard::swapsFromSolved()
{
    QFETCH(int, cellA);
    QFETCH(int, cellB);
    QFETCH(bool, solvable);
    Board board = solvedBoard();
    if (cellA == 0) {
        std::swap(board[1], board[2]);
        std::swap(board[3], board[4]);
    } else {
        std::swap(board[cellA], board[cellB]);
    }
    QCOMPARE(isSolvable(board), solvable);
}

void TestPuzzleBoard::neighbourTests_data()
{
    QTest::addColumn<int>("emptyCell");
    QTest::addColumn<int>("tileCell");
    QTest::addColumn<Direction>("direction");
    QTest::newRow("left") << 6 << 7 << Direction::Left;
    QTest::newRow("right") << 7 << 6 << Direction::Right;
    QTest::newRow("up") << 2 << 6 << Direction::Up;
    QTest::newRow("down") << 10 << 6 << Direction::Down;
    QTest::newRow("row end 4 to 5") << 5 << 4 << Direction::None;
    QTest::newRow("row start 5 to 4") << 4 << 5 << Direction::None;
    QTest::newRow("row end 8 to 9") << 9 << 8 << Direction::None;
    QTest::newRow("row start 9 to 8") << 8 << 9 << Direction::None;
    QTest::newRow("row end 12 to 13") << 13 << 12 << Direction::None;
    QTest::newRow("row start 13 to 12") << 12 << 13 << Direction::None;
    QTest::newRow("corner") << 6 << 11 << Direction::None;
    QTest::newRow("far away") << 1 << 16 << Direction::None;
    QTest::newRow("top row, nothing above") << 16 << 3 << Direction::None;
    QTest::newRow("bottom row up") << 12 << 16 << Direction::Up;
    QTest::newRow("first cell right") << 2 << 1 << Direction::Right;
}

void TestPuzzleBoard::neighbourTests()
{
    QFETCH(int, emptyCell);
    QFETCH(int, tileCell);
    QFETCH(Direction, direction);
    Board board = solvedBoard();
    std::swap(board[emptyCell], board[16]);
    QVERIFY(board[tileCell] != EmptyMark);
    QCOMPARE(slideDirection(board, tileCell), direction);

    MoveState move;
    QCOMPARE(beginSlide(move, board, board[tileCell], cellPosition(tileCell)),
             direction != Direction::None);
    QCOMPARE(move.MovingTile, board[tileCell]);
    QCOMPARE(int(move.MovingCell), tileCell);
    QCOMPARE(move.Direction, direction);
}

void TestPuzzleBoard::slideStepsAndRecordsMove_data()
{
    QTest::addColumn<int>("tileCell");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    // The empty cell is 6 in each row.
    QTest::newRow("left") << 7 << -10 << 0;
    QTest::newRow("right") << 5 << 10 << 0;
    QTest::newRow("up") << 10 << 0 << -10;
    QTest::newRow("down") << 2 << 0 << 10;
}

void TestPuzzleBoard::slideStepsAndRecordsMove()
{
    QFETCH(int, tileCell);
    QFETCH(int, dx);
    QFETCH(int, dy);
    Board board = solvedBoard();
    std::swap(board[6], board[16]);
    const std::uint8_t tile = board[tileCell];
    const Position start = cellPosition(tileCell);
    MoveState move;
    QVERIFY(beginSlide(move, board, tile, start));
    for (int step = 1; step <= 5; ++step) {
        const Board before = board;
        const SlideStep result = stepSlide(move, board);
        QCOMPARE(result.tileAt, (Position{start.left + step * dx, start.top + step * dy}));
        QCOMPARE(result.complete, step == 5);
        if (step < 5)
            QCOMPARE(board, before);
    }
    QCOMPARE(cellPosition(6), (Position{start.left + 5 * dx, start.top + 5 * dy}));
    QCOMPARE(board[6], tile);
    QCOMPARE(board[tileCell], EmptyMark);
    QCOMPARE(move.OffsetX, 0);
    QCOMPARE(move.OffsetY, 0);
}

void TestPuzzleBoard::cellPositions()
{
    QCOMPARE(cellPosition(1), (Position{2, 32}));
    QCOMPARE(cellPosition(4), (Position{152, 32}));
    QCOMPARE(cellPosition(5), (Position{2, 82}));
    QCOMPARE(cellPosition(11), (Position{102, 132}));
    QCOMPARE(cellPosition(16), (Position{152, 182}));
}

void TestPuzzleBoard::winningArrangement()
{
    QVERIFY(isWon(solvedBoard()));
    Board board = solvedBoard();
    std::swap(board[15], board[16]);
    QVERIFY(!isWon(board));
    QVERIFY(isSolvable(board));
    slide(board, 16);
    QVERIFY(isWon(board));
    QVERIFY(!isWon(Board{}));
}

QTEST_APPLESS_MAIN(TestPuzzleBoard)
#include "test_board.moc"
