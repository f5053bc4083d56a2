// The window of the number-guessing game.
#include "guess/unit1.h"

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/number_text.h"
#include "guess/texts.h"

namespace guess {
namespace {

const platform::Font formFont{"Tahoma", 11};
const platform::Font boldFont{"Tahoma", 11, true};

std::int32_t numberIn(const platform::Edit* field)
{
    return platform::parseInteger(field->text());
}

// Any mark other than Greater reads as Less. colourHints compares the caption with texts::Greater,
// so these texts also choose the colour.
const char* markText(Mark mark)
{
    return mark == Mark::Greater ? texts::Greater : texts::Less;
}

// Panels start hidden; chooseKindOfGame and ZadClick show them as the game moves from interval
// entry to play.
platform::GroupBox* panel(platform::Form& form, const char* name, const platform::Rect& bounds,
                          const char* caption)
{
    auto* box = platform::create<platform::GroupBox>(form, name, bounds, caption);
    box->setVisible(false);
    return box;
}

} // namespace

// The generator is held by reference, so it must outlive the form. OnCreate runs only after the
// controls and handlers exist, because FormCreate uses Image1.
TForm1::TForm1(platform::Random& random)
    : Form("Form1", texts::ApplicationTitle, platform::FrameStyle::ToolWindow, {248, 215},
           platform::clBtnFace(), formFont),
      random_(random)
{
    createControls();
    createMenu();
    bindHandlers();
    OnCreate = [this] { FormCreate(); };
    OnCreate();
}

// In the order of creation, which is also the order of drawing and of the tab stops.
void TForm1::createControls()
{
    using platform::create;
    // Created first, the picture is drawn under every later control and fills the area below the
    // 25-pixel menu bar.
    Image1 = create<platform::Image>(*this, "Image1", platform::Rect{0, 25, 248, 190});

    GroupBox1 = panel(*this, "GroupBox1", {8, 40, 209, 73}, texts::IntervalBox);
    GroupBox1->setFont(boldFont);
    Label1 = create<platform::Label>(*GroupBox1, "Label1", platform::Rect{16, 32}, texts::From);
    Label2 = create<platform::Label>(*GroupBox1, "Label2", platform::Rect{103, 32}, texts::To);
    ot = create<platform::Edit>(*GroupBox1, "ot", platform::Rect{36, 29, 61, 21},
                                texts::DefaultFrom);
    otdo = create<platform::Edit>(*GroupBox1, "otdo", platform::Rect{125, 29, 61, 21},
                                  texts::DefaultTo);
    Label1->setFocusControl(*ot);
    Label2->setFocusControl(*otdo);

    Zad = create<platform::Button>(*this, "Zad", platform::Rect{24, 96, 170, 25},
                                   texts::SetInterval);
    // The button is visible only while an interval is being entered.
    Zad->setVisible(false);

    GroupBox2 = panel(*this, "GroupBox2", {8, 119, 237, 88}, "");
    GroupBox2->setFont(boldFont);
    pl1 = create<platform::Label>(*GroupBox2, "pl1", platform::Rect{16, 16}, "");
    pl2 = create<platform::Label>(*GroupBox2, "pl2", platform::Rect{16, 48}, "");
    pl1z = create<platform::Label>(*GroupBox2, "pl1z", platform::Rect{172, 16}, "");
    pl2z = create<platform::Label>(*GroupBox2, "pl2z", platform::Rect{172, 48}, "");
    tx1 = create<platform::Edit>(*GroupBox2, "tx1", platform::Rect{105, 13, 61, 21},
                                 texts::StartGuess);
    tx2 = create<platform::Edit>(*GroupBox2, "tx2", platform::Rect{105, 45, 61, 21},
                                 texts::StartGuess);
    pl1->setFocusControl(*tx1);
    pl2->setFocusControl(*tx2);
    pl1z->setMarkedField(*tx1);
    pl2z->setMarkedField(*tx2);
    // The players' panel shows no caption, so it is given a name that screen readers speak.
    GroupBox2->setAccessibleName(texts::PlayersBox);

    ActionMainMenuBar1 = create<platform::MenuBar>(*this, "ActionMainMenuBar1",
                                                   platform::Rect{0, 0, 248, 25},
                                                   platform::Font{"Segoe UI", 12});

    GX = panel(*this, "GX", {251, 132, 30, 65}, "");
    // Of fixed size, unlike the other labels.
    x = create<platform::Label>(*GX, "x", platform::Rect{3, -1, 31, 55}, texts::Cross,
                                platform::Sizing::Fixed);
    x->setFont({"Cordia New", 48});
    x->setFontColour(platform::clRed);
    x->setVisible(false);
}

void TForm1::createMenu()
{
    using platform::Action;
    Action1 = platform::create<Action>(*this, "Action1", texts::MenuExit);
    Action2 = platform::create<Action>(*this, "Action2", texts::MenuVsComputer);
    Action3 = platform::create<Action>(*this, "Action3", texts::MenuVsHuman);
    Action4 = platform::create<Action>(*this, "Action4", texts::MenuAcceptGuess);
    Action5 = platform::create<Action>(*this, "Action5", texts::MenuAbout);
    Action6 = platform::create<Action>(*this, "Action6", texts::MenuAuthor);
    // Accepting a guess stays off until an interval has been set.
    Action4->setEnabled(false);

    platform::Menu& bar = ActionMainMenuBar1->menu();
    platform::Menu& game = bar.addSubmenu(texts::MenuGame);
    platform::Menu& newGame = game.addSubmenu(texts::MenuNewGame);
    newGame.addAction(*Action2);
    newGame.addAction(*Action3);
    game.addAction(*Action1);
    bar.addAction(*Action4);
    platform::Menu& help = bar.addSubmenu(texts::MenuHelp);
    help.addAction(*Action5);
    help.addAction(*Action6);
}

void TForm1::bindHandlers()
{
    // Handler names do not follow the menu: Action1 is "Выход" (N4Click), Action2 is a game
    // against the computer (N7Click), Action3 is a game of two (N8Click), and Action4 accepts a
    // guess (N6Click).
    Action1->OnExecute = [this] { N4Click(); };
    Action2->OnExecute = [this] { N7Click(); };
    Action3->OnExecute = [this] { N8Click(); };
    Action4->OnExecute = [this] { N6Click(); };
    Action5->OnExecute = [this] { Action5Execute(); };
    Action6->OnExecute = [this] { Action6Execute(); };
    Zad->OnClick = [this] { ZadClick(); };
    ot->OnKeyPress = [this](char32_t key) { otKeyPress(key); };
    otdo->OnKeyPress = [this](char32_t key) { otdoKeyPress(key); };
    tx1->OnKeyPress = [this](char32_t key) { tx1KeyPress(key); };
    tx2->OnKeyPress = [this](char32_t key) { tx2KeyPress(key); };
}

void TForm1::FormCreate()
{
    Image1->loadPicture(texts::PictureFile);
}

void TForm1::N4Click()
{
    platform::terminateApplication();
}

void TForm1::N7Click()
{
    chooseKindOfGame(true);
}

void TForm1::N8Click()
{
    chooseKindOfGame(false);
}

void TForm1::chooseKindOfGame(bool vsComputer)
{
    // The kind of game is stored before startGame runs. Either kind returns the form to interval
    // entry, hiding the players' panel and cross and disabling Accept until ZadClick.
    game_.VsComputer = vsComputer;
    Zad->setVisible(true);
    GroupBox1->setVisible(true);
    ot->setEnabled(true);
    otdo->setEnabled(true);
    Action4->setEnabled(false);
    GroupBox2->setVisible(false);
    x->setVisible(false);
    GX->setVisible(false);
    ot->setFocus();
}

void TForm1::ZadClick()
{
    // If startGame throws on a reversed interval, nothing below runs: the interval fields stay
    // editable and Accept stays off.
    const std::int32_t upper = numberIn(otdo);
    const std::int32_t lower = numberIn(ot);
    startGame(game_, lower, upper, random_);

    // startGame resets ToMove to First, so showTurn enables only the first player's field.
    showTurn();
    Action4->setEnabled(true);
    ot->setEnabled(false);
    otdo->setEnabled(false);
    Zad->setVisible(false);
    x->setVisible(true);
    GX->setVisible(true);
    GroupBox2->setVisible(true);
    pl1->setCaption(game_.VsComputer ? texts::Player : texts::FirstPlayer);
    pl2->setCaption(game_.VsComputer ? texts::Computer : texts::SecondPlayer);
    tx1->setText(texts::StartGuess);
    tx2->setText(texts::StartGuess);
    pl1z->setCaption("");
    pl2z->setCaption("");
    x->setCaption(texts::Cross);
    GX->moveTo({251, 132});
    // The interval uses the texts as typed, not the parsed numbers, for example "от 1 до 1000".
    const std::string interval = texts::interval(ot->text(), otdo->text());
    tx1->setAccessibleDescription(interval);
    tx2->setAccessibleDescription(interval);
}

void TForm1::N6Click()
{
    // The second field is read only when it takes part. Against the computer it holds the
    // computer's last guess, which starts as "0"; in a game of two it is read on the second
    // player's move.
    const std::int32_t firstGuess = numberIn(tx1);
    std::optional<std::int32_t> secondGuess;
    if (secondFieldTakesPart(game_))
        secondGuess = numberIn(tx2);
    const TurnResult turn = acceptTurn(game_, firstGuess, secondGuess, random_);

    // Each part of the result is shown only when present, so a winning hit leaves the earlier
    // marks in place.
    if (turn.firstMark)
        pl1z->setCaption(markText(*turn.firstMark));
    if (turn.computerGuess)
        tx2->setText(platform::IntToStr(*turn.computerGuess));
    if (turn.secondMark)
        pl2z->setCaption(markText(*turn.secondMark));
    if (turn.end)
        showGameOver(*turn.end);
    // Against the computer ToMove stays First, so the fields need no update. In a game of two the
    // enabled field follows the side to move, and focus goes to it unless the game has ended.
    if (!game_.VsComputer) {
        showTurn();
        if (!turn.end)
            (game_.ToMove == Side::First ? tx1 : tx2)->setFocus();
    }
    colourHints();
}

// The enabled side is the side to move; against the computer that is always the user.
void TForm1::showTurn()
{
    const bool firstToMove = game_.ToMove == Side::First;
    pl2->setEnabled(!firstToMove);
    tx2->setEnabled(!firstToMove);
    pl1->setEnabled(firstToMove);
    tx1->setEnabled(firstToMove);
}

// Accept is disabled so no turn can follow a finished game. The message wording depends on whether
// the game was against the computer.
void TForm1::showGameOver(const GameEnd& end)
{
    GroupBox2->setVisible(false);
    GroupBox1->setVisible(false);
    x->setCaption(platform::IntToStr(end.secretNumber));
    GX->setVisible(false);
    Action4->setEnabled(false);
    platform::ShowMessage(endOfGameMessage(end, game_.VsComputer));
}

void TForm1::colourHints()
{
    // A caption equal to Greater turns red; Less, and the empty caption set at each start, turn
    // green.
    for (platform::Label* hint : {pl1z, pl2z})
        hint->setFontColour(hint->caption() == texts::Greater ? platform::clRed
                                                               : platform::clGreen);
}

void TForm1::Action5Execute()
{
    platform::ShowMessage(texts::Rules);
}

void TForm1::Action6Execute()
{
    platform::ShowMessage(texts::Author);
}

void TForm1::otKeyPress(char32_t key)
{
    if (key == U'\r')
        otdo->setFocus();
}

void TForm1::otdoKeyPress(char32_t key)
{
    if (key != U'\r')
        return;
    // If ZadClick throws on a reversed interval, the focus is not moved to tx1.
    ZadClick();
    tx1->setFocus();
}

void TForm1::tx1KeyPress(char32_t key)
{
    // Against the computer showTurn disables tx2, so this handler is the only one that accepts
    // turns by Enter.
    if (key == U'\r')
        N6Click();
}

void TForm1::tx2KeyPress(char32_t key)
{
    if (key != U'\r')
        return;
    N6Click();
    // A guess that ended the game leaves the focus where the hidden panel put it.
    if (GroupBox2->visible())
        tx1->setFocus();
}

} // namespace guess
