// The window of the sliding puzzle driven through its controls: deal, slide, win, focus, menu.
#include "dialogs.h"
#include "unit15.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <random>
#include <set>

using namespace puzzle;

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
    std::swap(board[emptyCell], board[16]);
    return board;
}

// One move from the winning arrangement: tile 15 slides right into cell 16.
const Board oneMoveFromWin = boardOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 15});

class PuzzleWindow {
public:
    PuzzleWindow()
    {
        form = std::make_unique<TMainForm>(random_);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    QPushButton* tile(int number) const
    {
        const QString name = number == 1 ? QStringLiteral("StartBtn")
                                         : QStringLiteral("Button%1").arg(number - 1);
        return form->findChild<QPushButton*>(name);
    }
    QPushButton* newGameButton() const { return form->findChild<QPushButton*>("Button15"); }
    QTimer* timer() const { return form->findChild<QTimer*>("Timer"); }
    QAction* action(const char* name) const { return form->findChild<QAction*>(name); }
    QWidget* focused() const { return form->focusWidget(); }
    QPoint cellAt(int cell) const
    {
        const Position at = cellPosition(cell);
        return {at.left, at.top};
    }

    // The board as the tiles on screen show it.
    Board shownBoard() const
    {
        Board board;
        for (int cell = 1; cell <= CellCount; ++cell)
            board[cell] = EmptyMark;
        for (int number = 1; number <= 15; ++number) {
            if (tile(number)->isHidden())
                return {};
            for (int cell = 1; cell <= CellCount; ++cell)
                if (tile(number)->pos() == cellAt(cell))
                    board[cell] = static_cast<std::uint8_t>(number);
        }
        return board;
    }

    // Waits until the slide under way has come to rest.
    void finishSlide() const { QTRY_VERIFY_WITH_TIMEOUT(!timer()->isActive(), 2000); }

    platform::BoxRecorder boxes;
    std::unique_ptr<TMainForm> form;

private:
    platform::Random random_{[seed = 5u]() mutable { return seed++; }};
};

} // namespace

class TestPuzzleForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void startState();
    void menuAndTexts();
    void enterAndSpaceDealAtStart();
    void tabOrderAfterDeal();
    void arrowKeysMoveFocus();
    void slideShowsFivePositions_data();
    void slideShowsFivePositions();
    void tilesThatCannotMoveStayPut_data();
    void tilesThatCannotMoveStayPut();
    void winShowsMessageThenHidesTiles();
    void onlyMenuDealsAfterWin();
    void clickDuringSlideIsIgnored();
    void dealDuringSlideEndsIt();
    void enterOnTileSlidesIt();
    void exitEndsEventLoop();
    void randomPlayKeepsInvariants_data();
    void randomPlayKeepsInvariants();
};

void TestPuzzleForm::initTestCase()
{
    platform::setApplicationTitle(QStringLiteral("Zazavado"));
}

void TestPuzzleForm::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestPuzzleForm::startState()
{
    PuzzleWindow window;
    QCOMPARE(window.form->windowTitle(), "Zazavado");
    QCOMPARE(window.form->size(), QSize(206, 234));
    QCOMPARE(window.form->minimumSize(), window.form->maximumSize());
    QCOMPARE(window.form->palette().color(QPalette::Window), QColor(0, 255, 0));
    for (int number = 1; number <= 15; ++number) {
        QVERIFY(window.tile(number)->isHidden());
        QCOMPARE(window.tile(number)->text(), QString::number(number));
        QCOMPARE(window.tile(number)->size(), QSize(50, 50));
    }
    QVERIFY(!window.newGameButton()->isHidden());
    QCOMPARE(window.newGameButton()->geometry(), QRect(251, 480, 75, 75));
    QCOMPARE(window.focused(), window.newGameButton());
    QVERIFY(!window.timer()->isActive());
    QCOMPARE(window.timer()->interval(), 1);
    QVERIFY(window.boxes.boxes().empty());
}

void TestPuzzleForm::menuAndTexts()
{
    PuzzleWindow window;
    const QList<QAction*> top = window.form->findChild<QMenuBar*>()->actions();
    QCOMPARE(top.size(), 2);
    QCOMPARE(top[0]->text(), "Игра");
    QCOMPARE(top[0]->menu()->actions(),
             (QList<QAction*>{window.action("Action1"), window.action("Action2")}));
    QCOMPARE(window.action("Action1")->text(), "Новая игра");
    QCOMPARE(window.action("Action2")->text(), "Выход");
    QCOMPARE(top[1]->text(), "Справка");
    QCOMPARE(top[1]->menu()->actions(),
             (QList<QAction*>{window.action("Action3"), window.action("Action4")}));
    QCOMPARE(window.action("Action3")->text(), "О программе");
    QCOMPARE(window.action("Action4")->text(), "Автор");

    window.action("Action3")->trigger();
    window.action("Action4")->trigger();
    QCOMPARE(window.boxes.boxes().size(), std::size_t(2));
    const QStringList rules = window.boxes.boxes()[0].text.split(u'\r');
    QCOMPARE(rules, (QStringList{
                        "Правила",
                        "Цель игры состоит в том, чтобы выстроить все числа по порядку.",
                        "Цифры выбираются произвольно в начале новой игры.",
                        "",
                        "Управление",
                        "Нажмите на ячейку, чтобы сместить ее в рядом стоящую пустую клетку.",
                    }));
    QCOMPARE(window.boxes.boxes()[1].text,
             "Выполнил: Ворнелов.\rЛицей \"Теснодар\", 2011 год.");
    for (const auto& box : window.boxes.boxes()) {
        QCOMPARE(box.caption, "Zazavado");
        QCOMPARE(box.kind, platform::BoxKind::Message);
    }
}

void TestPuzzleForm::enterAndSpaceDealAtStart()
{
    PuzzleWindow window;
    QTest::keyClick(window.focused(), Qt::Key_Tab);
    QCOMPARE(window.focused(), window.newGameButton());

    QTest::keyClick(window.focused(), Qt::Key_Space);
    const Board first = window.shownBoard();
    QVERIFY(isSolvable(first));
    QCOMPARE(window.focused(), window.newGameButton());

    QTest::keyClick(window.focused(), Qt::Key_Return);
    const Board second = window.shownBoard();
    QVERIFY(isSolvable(second));
    QVERIFY(second != first);
    QVERIFY(window.boxes.boxes().empty());
}

void TestPuzzleForm::tabOrderAfterDeal()
{
    PuzzleWindow window;
    window.form->dealBoard(boardOf({16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    window.tile(1)->setFocus();
    for (int number = 2; number <= 15; ++number) {
        QTest::keyClick(window.focused(), Qt::Key_Tab);
        QCOMPARE(window.focused(), window.tile(number));
    }
    QTest::keyClick(window.focused(), Qt::Key_Tab);
    QCOMPARE(window.focused(), window.newGameButton());
    QTest::keyClick(window.focused(), Qt::Key_Tab);
    QCOMPARE(window.focused(), window.tile(1));
    QTest::keyClick(window.focused(), Qt::Key_Backtab);
    QCOMPARE(window.focused(), window.newGameButton());
}

void TestPuzzleForm::arrowKeysMoveFocus()
{
    PuzzleWindow window;
    window.form->dealBoard(solvedBoard());
    window.tile(5)->setFocus();
    QTest::keyClick(window.focused(), Qt::Key_Right);
    QCOMPARE(window.focused(), window.tile(6));
    QTest::keyClick(window.focused(), Qt::Key_Down);
    QCOMPARE(window.focused(), window.tile(7));
    QTest::keyClick(window.focused(), Qt::Key_Left);
    QCOMPARE(window.focused(), window.tile(6));
    QTest::keyClick(window.focused(), Qt::Key_Up);
    QCOMPARE(window.focused(), window.tile(5));
    QVERIFY(!window.timer()->isActive());
}

void TestPuzzleForm::slideShowsFivePositions_data()
{
    QTest::addColumn<int>("tileCell");
    QTest::addColumn<QPoint>("step");
    // The empty cell is 6.
    QTest::newRow("left") << 7 << QPoint(-10, 0);
    QTest::newRow("right") << 5 << QPoint(10, 0);
    QTest::newRow("up") << 10 << QPoint(0, -10);
    QTest::newRow("down") << 2 << QPoint(0, 10);
}

void TestPuzzleForm::slideShowsFivePositions()
{
    QFETCH(int, tileCell);
    QFETCH(QPoint, step);
    PuzzleWindow window;
    Board board = solvedWithEmptyAt(6);
    window.form->dealBoard(board);
    const int number = board[tileCell];
    QPushButton* tile = window.tile(number);
    const QPoint start = tile->pos();

    QList<QPoint> positions;
    QTest::mouseClick(tile, Qt::LeftButton);
    positions << tile->pos();
    QVERIFY(window.timer()->isActive());
    // Connected after the form's own handler, so it sees each tick's step.
    connect(window.timer(), &QTimer::timeout, tile, [&] { positions << tile->pos(); });
    window.finishSlide();

    QCOMPARE(positions.size(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(positions[i], start + step * (i + 1));
    QCOMPARE(tile->pos(), window.cellAt(6));
    board[6] = static_cast<std::uint8_t>(number);
    board[tileCell] = EmptyMark;
    QCOMPARE(window.shownBoard(), board);
    QVERIFY(window.boxes.boxes().empty());
}

void TestPuzzleForm::tilesThatCannotMoveStayPut_data()
{
    QTest::addColumn<int>("emptyCell");
    QTest::addColumn<int>("tileCell");
    QTest::newRow("4 beside empty 5") << 5 << 4;
    QTest::newRow("5 beside empty 4") << 4 << 5;
    QTest::newRow("8 beside empty 9") << 9 << 8;
    QTest::newRow("9 beside empty 8") << 8 << 9;
    QTest::newRow("12 beside empty 13") << 13 << 12;
    QTest::newRow("13 beside empty 12") << 12 << 13;
    QTest::newRow("corner") << 6 << 11;
    QTest::newRow("far away") << 16 << 1;
}

void TestPuzzleForm::tilesThatCannotMoveStayPut()
{
    QFETCH(int, emptyCell);
    QFETCH(int, tileCell);
    PuzzleWindow window;
    const Board board = solvedWithEmptyAt(emptyCell);
    window.form->dealBoard(board);
    QTest::mouseClick(window.tile(board[tileCell]), Qt::LeftButton);
    QVERIFY(!window.timer()->isActive());
    QCOMPARE(window.shownBoard(), board);
}

void TestPuzzleForm::winShowsMessageThenHidesTiles()
{
    PuzzleWindow window;
    window.form->dealBoard(oneMoveFromWin);
    bool tilesStoodDuringMessage = false;
    window.boxes.onShow = [&](const platform::ShownBox&) {
        tilesStoodDuringMessage = window.shownBoard() == solvedBoard()
                                  && !window.newGameButton()->isHidden()
                                  && !window.timer()->isActive();
    };
    window.tile(15)->setFocus();
    QTest::mouseClick(window.tile(15), Qt::LeftButton);
    window.finishSlide();

    QCOMPARE(window.boxes.boxes().size(), std::size_t(1));
    QCOMPARE(window.boxes.boxes()[0].text, "Вы выиграли!");
    QCOMPARE(window.boxes.boxes()[0].caption, "Zazavado");
    QVERIFY(tilesStoodDuringMessage);
    for (int number = 1; number <= 15; ++number)
        QVERIFY(window.tile(number)->isHidden());
    QVERIFY(window.newGameButton()->isHidden());
    QCOMPARE(window.focused(), window.form.get());
}

void TestPuzzleForm::onlyMenuDealsAfterWin()
{
    PuzzleWindow window;
    window.form->dealBoard(oneMoveFromWin);
    QTest::mouseClick(window.tile(15), Qt::LeftButton);
    window.finishSlide();
    QCOMPARE(window.focused(), window.form.get());

    QTest::keyClick(window.form.get(), Qt::Key_Space);
    QTest::keyClick(window.form.get(), Qt::Key_Return);
    QVERIFY(window.tile(1)->isHidden());

    window.action("Action1")->trigger();
    const Board dealt = window.shownBoard();
    QVERIFY(isSolvable(dealt));
    QVERIFY(window.newGameButton()->isHidden());
}

void TestPuzzleForm::clickDuringSlideIsIgnored()
{
    PuzzleWindow window;
    // The empty cell is 6; tiles in cells 5 and 7 could both move into it.
    Board board = solvedWithEmptyAt(6);
    window.form->dealBoard(board);
    QTest::mouseClick(window.tile(board[5]), Qt::LeftButton);
    QTest::mouseClick(window.tile(board[7]), Qt::LeftButton);
    window.finishSlide();
    QCOMPARE(window.tile(board[5])->pos(), window.cellAt(6));
    QCOMPARE(window.tile(board[7])->pos(), window.cellAt(7));
}

void TestPuzzleForm::dealDuringSlideEndsIt()
{
    PuzzleWindow window;
    Board board = solvedWithEmptyAt(6);
    window.form->dealBoard(board);
    QTest::mouseClick(window.tile(board[5]), Qt::LeftButton);
    QVERIFY(window.timer()->isActive());

    window.action("Action1")->trigger();
    QVERIFY(!window.timer()->isActive());
    const Board dealt = window.shownBoard();
    QVERIFY(isSolvable(dealt));

    // The next slide starts from the new board, a full cell long.
    const int empty = cellOf(dealt, EmptyMark);
    int movable = 0;
    for (int cell = 1; cell <= CellCount && !movable; ++cell)
        if (cell != empty && slideDirection(dealt, cell) != Direction::None)
            movable = cell;
    QTest::mouseClick(window.tile(dealt[movable]), Qt::LeftButton);
    window.finishSlide();
    QCOMPARE(window.tile(dealt[movable])->pos(), window.cellAt(empty));
}

void TestPuzzleForm::enterOnTileSlidesIt()
{
    PuzzleWindow window;
    window.form->dealBoard(oneMoveFromWin);
    window.tile(1)->setFocus();
    QTest::keyClick(window.tile(1), Qt::Key_Space);
    QVERIFY(!window.timer()->isActive());

    // Space slides tile 14 into the empty cell 15.
    window.tile(14)->setFocus();
    QTest::keyClick(window.tile(14), Qt::Key_Space);
    QVERIFY(window.timer()->isActive());
    window.finishSlide();
    QCOMPARE(window.tile(14)->pos(), window.cellAt(15));

    // Enter slides it back; held down, the key repeats, and the repeats during the slide
    // are ignored.
    QTest::keyClick(window.tile(14), Qt::Key_Return);
    QVERIFY(window.timer()->isActive());
    QTest::keyClick(window.tile(14), Qt::Key_Return);
    window.finishSlide();
    QCOMPARE(window.shownBoard(), oneMoveFromWin);
    QVERIFY(window.boxes.boxes().empty());
}

void TestPuzzleForm::exitEndsEventLoop()
{
    PuzzleWindow window;
    window.form->dealBoard(oneMoveFromWin);
    QTest::mouseClick(window.tile(15), Qt::LeftButton);
    QTimer::singleShot(0, window.action("Action2"), &QAction::trigger);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

void TestPuzzleForm::randomPlayKeepsInvariants_data()
{
    QTest::addColumn<uint>("seed");
    for (uint seed : {1u, 2u, 3u, 20261216u})
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

// Thousands of random clicks, keys, deals and waits; after each, the board is a permutation,
// and it agrees with the tiles on screen, save the one tile that is sliding.
void TestPuzzleForm::randomPlayKeepsInvariants()
{
    QFETCH(uint, seed);
    PuzzleWindow window;
    std::mt19937 draw(seed);
    const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backtab,
                            Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    bool dealt = false;
    int slides = 0;

    for (int step = 0; step < 5000; ++step) {
        const QString where = QString("seed %1, step %2").arg(seed).arg(step);
        switch (draw() % 6) {
        case 0:
        case 1: {
            QPushButton* tile = window.tile(int(draw() % 15) + 1);
            if (tile->isVisible()) {
                const bool idle = !window.timer()->isActive();
                QTest::mouseClick(tile, Qt::LeftButton);
                slides += idle && window.timer()->isActive();
            }
            break;
        }
        case 2: QTest::keyClick(window.focused(), keys[draw() % std::size(keys)]); break;
        case 3:
            if (draw() % 8 == 0) {
                window.action("Action1")->trigger();
                dealt = true;
            }
            break;
        default: QTest::qWait(int(draw() % 3));
        }
        dealt = dealt || !window.tile(1)->isHidden();
        if (!dealt)
            continue;

        const Board& board = window.form->board();
        const MoveState& move = window.form->moveState();
        std::set<int> values(board.cells.begin(), board.cells.end());
        QVERIFY2(values.size() == 16 && *values.begin() == 1 && *values.rbegin() == 16,
                 qPrintable(where + ": the board is no permutation"));
        const bool sliding = window.timer()->isActive();
        if (sliding)
            QVERIFY2((move.OffsetX == 0) != (move.OffsetY == 0)
                         && std::abs(move.OffsetX + move.OffsetY) % 10 == 0
                         && std::abs(move.OffsetX + move.OffsetY) < 50,
                     qPrintable(where + ": a slide is under way with wrong offsets"));
        else
            QVERIFY2(move.OffsetX == 0 && move.OffsetY == 0,
                     qPrintable(where + ": offsets left between slides"));
        const bool won = window.tile(1)->isHidden();
        for (int number = 1; number <= 15; ++number) {
            QVERIFY2(window.tile(number)->isHidden() == won, qPrintable(where));
            const QPoint expected = sliding && number == move.MovingTile
                                        ? QPoint(move.StartLeft + move.OffsetX,
                                                 move.StartTop + move.OffsetY)
                                        : window.cellAt(cellOf(board, std::uint8_t(number)));
            QVERIFY2(window.tile(number)->pos() == expected,
                     qPrintable(where + QString(": tile %1 is off its cell").arg(number)));
        }
    }
    QVERIFY(slides > 100);
}

QTEST_MAIN(TestPuzzleForm)
#include "test_form.moc"
