// The window of the number-guessing game: shows the game state and forwards events to the rules.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"
#include "guess/game.h"
#include "platform/menu.h"
#include "platform/random.h"

namespace guess {

class TForm1 : public platform::Form {
public:
    explicit TForm1(platform::Random& random);

    const GameState& gameState() const { return game_; }

private:
    void createControls();
    void createMenu();
    void bindHandlers();

    // Loads the background picture.
    void FormCreate();
    // "Выход": ends the program.
    void N4Click();
    // "С компьютером": interval entry for a game against the computer.
    void N7Click();
    // "С человеком": interval entry for a game of two players.
    void N8Click();
    // "Задать интервал": draws the secret number and starts the game.
    void ZadClick();
    // "Принять вариант": judges one turn.
    void N6Click();
    // "О программе": the rules.
    void Action5Execute();
    // "Автор": who made the game.
    void Action6Execute();
    // Enter in "от" goes on to "до".
    void otKeyPress(char32_t key);
    // Enter in "до" starts the game and puts the cursor into the first player's field.
    void otdoKeyPress(char32_t key);
    // Enter in a player's field accepts the turn.
    void tx1KeyPress(char32_t key);
    void tx2KeyPress(char32_t key);

    void chooseKindOfGame(bool vsComputer);
    void showTurn();
    void showGameOver(const GameEnd& end);
    void colourHints();

    platform::Random& random_;
    GameState game_;

    platform::GroupBox* GroupBox1 = nullptr;
    platform::Label* Label1 = nullptr;
    platform::Edit* ot = nullptr;
    platform::Edit* otdo = nullptr;
    platform::Label* Label2 = nullptr;
    platform::Button* Zad = nullptr;
    platform::GroupBox* GroupBox2 = nullptr;
    platform::Label* x = nullptr;
    platform::Label* pl1 = nullptr;
    platform::Label* pl2 = nullptr;
    platform::Edit* tx1 = nullptr;
    platform::Edit* tx2 = nullptr;
    platform::Label* pl1z = nullptr;
    platform::Label* pl2z = nullptr;
    platform::Image* Image1 = nullptr;
    platform::MenuBar* ActionMainMenuBar1 = nullptr;
    platform::Action* Action1 = nullptr;
    platform::Action* Action2 = nullptr;
    platform::Action* Action3 = nullptr;
    platform::Action* Action4 = nullptr;
    platform::Action* Action5 = nullptr;
    platform::Action* Action6 = nullptr;
    platform::GroupBox* GX = nullptr;
};

} // namespace guess
