// The window of the number-guessing game: shows the game state and forwards events to the rules.
#pragma once

#include "controls.h"
#include "game.h"
#include "random.h"

#include <QGroupBox>
#include <QWidget>

class QAction;
class QMenuBar;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(platform::Random& random, QWidget* parent = nullptr);

    const guess::GameState& gameState() const { return game_; }

private:
    void createControls();
    void createMenu();
    void bindHandlers();

    void FormCreate();
    void N4Click();
    void N7Click();
    void N8Click();
    void ZadClick();
    void N6Click();
    void Action5Execute();
    void Action6Execute();
    void otKeyPress(QChar key);
    void otdoKeyPress(QChar key);
    void tx1KeyPress(QChar key);
    void tx2KeyPress(QChar key);

    void chooseKindOfGame(bool vsComputer);
    void showTurn();
    void showGameOver(const guess::GameEnd& end);
    void colourHints();

    platform::Random& random_;
    guess::GameState game_;

    QGroupBox* GroupBox1 = nullptr;
    platform::Label* Label1 = nullptr;
    platform::Edit* ot = nullptr;
    platform::Edit* otdo = nullptr;
    platform::Label* Label2 = nullptr;
    platform::Button* Zad = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* x = nullptr;
    platform::Label* pl1 = nullptr;
    platform::Label* pl2 = nullptr;
    platform::Edit* tx1 = nullptr;
    platform::Edit* tx2 = nullptr;
    platform::Label* pl1z = nullptr;
    platform::Label* pl2z = nullptr;
    QLabel* Image1 = nullptr;
    QMenuBar* ActionMainMenuBar1 = nullptr;
    QAction* Action1 = nullptr;
    QAction* Action2 = nullptr;
    QAction* Action3 = nullptr;
    QAction* Action4 = nullptr;
    QAction* Action5 = nullptr;
    QAction* Action6 = nullptr;
    QGroupBox* GX = nullptr;
};
