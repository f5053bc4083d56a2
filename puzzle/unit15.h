// The window of the sliding puzzle: shows the board and forwards clicks, keys and ticks to the rules.
#pragma once

#include "puzzle/board.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menu.h"
#include "platform/random.h"
#include "platform/timer.h"

#include <array>

namespace puzzle {

class TMainForm : public platform::Form {
public:
    explicit TMainForm(platform::Random& random);

    // Lays out `board` as the new game: what "Новая игра" does with a shuffled board.
    void dealBoard(const puzzle::Board& board);

    const puzzle::Board& board() const { return Board; }
    const MoveState& moveState() const { return move_; }

private:
    // A tile: its number, which is also its position among the form's components, and the
    // button that shows it.
    struct Tile {
        std::uint8_t number = 0;
        platform::Button* button = nullptr;
    };

    void createComponents();
    void createMenu();
    void bindHandlers();

    // "Новая игра", from the menu or the hidden button: deals a new game.
    void StartBtnClick();
    // One step of the slide under way; each tick of the timer, and the click itself.
    void Move();
    // A click on a tile: it slides into the empty cell beside it.
    void ButtonClick(const Tile& Sender);
    // "Выход": ends the program.
    void Action2Execute();
    // The window is placed by its first showing, centred in the work area.
    void FormCreate();
    // "О программе": the rules.
    void Action3Execute();
    // "Автор": who made the game.
    void Action4Execute();
    void PlaceTiles(const puzzle::Board& board);
    // Tells screen readers where each tile stands.
    void describePlaces();

    Tile& tile(std::uint8_t number) { return tiles_[number - 1]; }

    platform::Random& random_;
    puzzle::Board Board;
    MoveState move_;

    // Created in this order, which is the order of the form's components: the menu bar,
    // tiles 1 to 15, Button15, the action manager, its four actions and the timer.
    platform::MenuBar* ActionMainMenuBar1 = nullptr;
    std::array<Tile, 15> tiles_;
    platform::Button* Button15 = nullptr;
    platform::Action* Action1 = nullptr;
    platform::Action* Action2 = nullptr;
    platform::Action* Action3 = nullptr;
    platform::Action* Action4 = nullptr;
    platform::Timer* Timer = nullptr;
};

} // namespace puzzle
