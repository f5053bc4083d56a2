// The window of the sliding puzzle: shows the board and forwards clicks, keys and ticks to the rules.
#pragma once

#include "board.h"
#include "controls.h"
#include "random.h"

#include <QWidget>

#include <vector>

class QAction;
class QMenuBar;
class QTimer;

class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(platform::Random& random, QWidget* parent = nullptr);

    // Lays out `board` as the new game: what "Новая игра" does with a shuffled board.
    void dealBoard(const puzzle::Board& board);

    const puzzle::Board& board() const { return Board; }
    const puzzle::MoveState& moveState() const { return move_; }

private:
    void createComponents();
    void createMenu();
    void bindHandlers();

    void StartBtnClick();
    void Move();
    void ButtonClick(QObject* Sender);
    void Action2Execute();
    void FormCreate();
    void Action3Execute();
    void Action4Execute();
    void PlaceTiles(puzzle::Board board);

    QWidget* control(int position) const;

    platform::Random& random_;
    puzzle::Board Board;
    puzzle::MoveState move_;

    // The form's components in order: the menu bar, tiles 1 to 15, the "Новая игра" button,
    // the action manager, its four actions and the timer. A tile's number is its position.
    std::vector<QObject*> Components;

    QMenuBar* ActionMainMenuBar1 = nullptr;
    QObject* ActionManager = nullptr;
    QAction* Action1 = nullptr;
    QAction* Action2 = nullptr;
    QTimer* Timer = nullptr;
    platform::Button* Button15 = nullptr;
    QAction* Action3 = nullptr;
    QAction* Action4 = nullptr;
};
