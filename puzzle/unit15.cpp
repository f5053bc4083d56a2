// The window of the sliding puzzle.
#include "puzzle/unit15.h"

#include "platform/application.h"
#include "platform/dialogs.h"
#include "puzzle/texts.h"

#include <string>

namespace puzzle {
namespace {

// "StartBtn" is tile 1; tile k is "Button" k - 1.
std::string tileName(int number)
{
    // For example, tile 5 is named "Button4", so the names of the tile buttons run one behind
    // their numbers after the first.
    return number == 1 ? "StartBtn" : "Button" + std::to_string(number - 1);
}

} // namespace

// The order matters: the menu adds the actions that createComponents makes, and bindHandlers sets
// handlers on those same pointers. OnCreate is then run at once, so FormCreate has every component
// in place.
TMainForm::TMainForm(platform::Random& random)
    : Form("MainForm", texts::ApplicationTitle, platform::FrameStyle::Dialog, {206, 234},
           platform::clLime, {"Tahoma", 11}),
      random_(random)
{
    createComponents();
    createMenu();
    bindHandlers();
    OnCreate = [this] { FormCreate(); };
    OnCreate();
}

void TMainForm::createComponents()
{
    using platform::create;
    ActionMainMenuBar1 = create<platform::MenuBar>(*this, "ActionMainMenuBar1",
                                                   platform::Rect{0, 0, 206, 25},
                                                   platform::Font{"Segoe UI", 12});
    // Each button starts hidden and is shown only once PlaceTiles gives it a cell; tiles_ holds
    // the button at index number - 1.
    for (std::uint8_t number = 1; number <= tiles_.size(); ++number) {
        auto* button = create<platform::Button>(*this, tileName(number),
                                                platform::Rect{0, 0, CellSize, CellSize},
                                                std::to_string(number));
        button->setVisible(false);
        tiles_[number - 1] = {number, button};
    }
    // Lies outside the client area, never seen, yet it takes the focus and Enter or Space.
    Button15 = create<platform::Button>(*this, "Button15", platform::Rect{251, 480, 75, 75},
                                        texts::NewGameButton);
    // The form owns this component, but no member keeps a pointer to it.
    own(std::make_unique<platform::Component>("ActionManager"));
    Action1 = create<platform::Action>(*this, "Action1", texts::MenuNewGame);
    Action2 = create<platform::Action>(*this, "Action2", texts::MenuExit);
    Action3 = create<platform::Action>(*this, "Action3", texts::MenuAbout);
    Action4 = create<platform::Action>(*this, "Action4", texts::MenuAuthor);
    // An interval of 1 ms; once bindHandlers sets OnTimer, each tick advances the running slide by
    // one step through Move.
    Timer = create<platform::Timer>(*this, "Timer", 1);
}

void TMainForm::createMenu()
{
    platform::Menu& bar = ActionMainMenuBar1->menu();
    platform::Menu& game = bar.addSubmenu(texts::MenuGame);
    game.addAction(*Action1);
    game.addAction(*Action2);
    platform::Menu& help = bar.addSubmenu(texts::MenuHelp);
    help.addAction(*Action3);
    help.addAction(*Action4);
}

void TMainForm::bindHandlers()
{
    // Each handler keeps a reference into tiles_, so it stays valid only while tiles_ stays where
    // it is.
    for (const Tile& each : tiles_)
        each.button->OnClick = [this, &each] { ButtonClick(each); };
    Button15->OnClick = [this] { StartBtnClick(); };
    // The menu's new game and Enter or Space on Button15 deal a board the same way.
    Action1->OnExecute = [this] { StartBtnClick(); };
    Action2->OnExecute = [this] { Action2Execute(); };
    Action3->OnExecute = [this] { Action3Execute(); };
    Action4->OnExecute = [this] { Action4Execute(); };
    Timer->OnTimer = [this] { Move(); };
}

void TMainForm::FormCreate() {}

void TMainForm::StartBtnClick()
{
    const puzzle::Board board = ShuffleBoard(random_);
    // The empty cell's row and column come from where EmptyMark lies in the shuffled board.
    const Place empty = placeOf(board, cellOf(board, EmptyMark));
    // Announced first: a focused tile's new place, which the placing announces, comes after.
    announce(texts::dealt(empty.row, empty.column));
    dealBoard(board);
}

void TMainForm::dealBoard(const puzzle::Board& board)
{
    // A deal during a slide ends it first, so that the board and the screen agree.
    Timer->setEnabled(false);
    // Stopping the timer before endSlide means no tick can step move_ after the slide has been
    // ended.
    endSlide(move_);
    Board = board;
    PlaceTiles(Board);
}

void TMainForm::PlaceTiles(const puzzle::Board& board)
{
    // Cells are numbered from 1 to CellCount, and the empty cell's button is left as it is.
    for (int cell = 1; cell <= CellCount; ++cell) {
        const std::uint8_t number = board[cell];
        if (number == EmptyMark)
            continue;
        const Position at = cellPosition(cell);
        tile(number).button->moveTo({at.left, at.top});
        tile(number).button->setVisible(true);
    }
    describePlaces();
}

void TMainForm::describePlaces()
{
    for (int cell = 1; cell <= CellCount; ++cell) {
        const std::uint8_t number = Board[cell];
        // Cells that hold 0 get no description, just as the empty cell does.
        if (number == EmptyMark || number == 0)
            continue;
        const Place place = placeOf(Board, cell);
        tile(number).button->setAccessibleDescription(
            texts::tilePlace(place.row, place.column, place.besideEmpty));
    }
}

void TMainForm::ButtonClick(const Tile& Sender)
{
    // One slide at a time: a tile clicked while another slides is ignored.
    if (Timer->enabled())
        return;
    const platform::Point at = Sender.button->bounds().topLeft();
    // A slide begins only if beginSlide accepts the tile, for example when it stands beside the
    // empty cell. Calling Move here draws the first step at once and starts the timer for the
    // rest.
    if (beginSlide(move_, Board, Sender.number, {at.x, at.y}))
        Move();
}

void TMainForm::Move()
{
    // Every step turns the timer on, so the first call from ButtonClick is what starts the
    // ticking.
    Timer->setEnabled(true);
    const SlideStep step = stepSlide(move_, Board);
    tile(move_.MovingTile).button->moveTo({step.tileAt.left, step.tileAt.top});
    if (!step.complete)
        return;

    // Once the slide ends, the descriptions are rebuilt, because a tile's place and its nearness
    // to the empty cell have changed.
    Timer->setEnabled(false);
    describePlaces();
    if (!isWon(Board))
        return;
    platform::ShowMessage(texts::YouWon);
    // The tiles and Button15, positions 1 to 16 among the components, vanish.
    for (const Tile& each : tiles_)
        each.button->setVisible(false);
    Button15->setVisible(false);
    announce(texts::TilesGone);
}

void TMainForm::Action2Execute()
{
    platform::terminateApplication();
}

void TMainForm::Action3Execute()
{
    // Rules breaks its lines with a carriage return alone.
    platform::ShowMessage(texts::Rules);
}

void TMainForm::Action4Execute()
{
    platform::ShowMessage(texts::Author);
}

} // namespace puzzle
