// The window of the number-guessing game.
#include "unit1.h"

#include "dialogs.h"
#include "guard.h"
#include "number_text.h"
#include "picture.h"
#include "texts.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

namespace texts = guess::texts;

namespace {

const QStringList formFont{QStringLiteral("Tahoma")};
constexpr int formFontHeight = 11;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

std::int32_t numberIn(const platform::Edit* field)
{
    return platform::parseInteger(field->text().toStdString());
}

QString numberText(std::int64_t value)
{
    return QString::fromStdString(platform::IntToStr(value));
}

QString markText(guess::Mark mark)
{
    return text(mark == guess::Mark::Greater ? texts::Greater : texts::Less);
}

template <typename Control, typename... Arguments>
Control* place(QWidget* parent, const char* name, QRect geometry, Arguments&&... arguments)
{
    auto* control = new Control(std::forward<Arguments>(arguments)..., parent);
    control->setObjectName(QString::fromLatin1(name));
    control->move(geometry.topLeft());
    if (!geometry.size().isEmpty())
        control->resize(geometry.size());
    return control;
}

QGroupBox* placeBox(QWidget* parent, const char* name, QRect geometry, const QString& title)
{
    auto* box = place<QGroupBox>(parent, name, geometry, title);
    // The panel stands opaque in the form's colour over the picture.
    box->setAutoFillBackground(true);
    box->hide();
    return box;
}

} // namespace

TForm1::TForm1(platform::Random& random, QWidget* parent) : QWidget(parent), random_(random)
{
    setObjectName(QStringLiteral("Form1"));
    platform::makeFixedWindow(this, text(texts::ApplicationTitle), QSize(248, 215),
                              palette().color(QPalette::Button));
    setFont(platform::makeFont(formFont, formFontHeight));
    createControls();
    createMenu();
    bindHandlers();
    platform::centreOnScreen(this);
    setFocus();
    platform::guarded([this] { FormCreate(); })();
}

void TForm1::createControls()
{
    const QFont bold = platform::makeFont(formFont, formFontHeight, true);

    Image1 = place<QLabel>(this, "Image1", {0, 25, 248, 190});
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    GroupBox1 = placeBox(this, "GroupBox1", {8, 40, 209, 73}, text(texts::IntervalBox));
    GroupBox1->setFont(bold);
    Label1 = place<platform::Label>(GroupBox1, "Label1", {16, 32, 0, 0}, text(texts::From));
    Label2 = place<platform::Label>(GroupBox1, "Label2", {103, 32, 0, 0}, text(texts::To));
    ot = place<platform::Edit>(GroupBox1, "ot", {36, 29, 61, 21}, text(texts::DefaultFrom));
    otdo = place<platform::Edit>(GroupBox1, "otdo", {125, 29, 61, 21}, text(texts::DefaultTo));
    Label1->setBuddy(ot);
    Label2->setBuddy(otdo);

    Zad = place<platform::Button>(this, "Zad", {24, 96, 170, 25}, text(texts::SetInterval));
    Zad->hide();

    GroupBox2 = placeBox(this, "GroupBox2", {8, 119, 237, 88}, QString());
    GroupBox2->setFont(bold);
    pl1 = place<platform::Label>(GroupBox2, "pl1", {16, 16, 0, 0}, QString());
    pl2 = place<platform::Label>(GroupBox2, "pl2", {16, 48, 0, 0}, QString());
    pl1z = place<platform::Label>(GroupBox2, "pl1z", {172, 16, 0, 0}, QString());
    pl2z = place<platform::Label>(GroupBox2, "pl2z", {172, 48, 0, 0}, QString());
    tx1 = place<platform::Edit>(GroupBox2, "tx1", {105, 13, 61, 21}, text(texts::StartGuess));
    tx2 = place<platform::Edit>(GroupBox2, "tx2", {105, 45, 61, 21}, text(texts::StartGuess));
    pl1->setBuddy(tx1);
    pl2->setBuddy(tx2);

    ActionMainMenuBar1 = place<QMenuBar>(this, "ActionMainMenuBar1", {0, 0, 248, 25});
    ActionMainMenuBar1->setNativeMenuBar(false);
    ActionMainMenuBar1->setFont(platform::makeFont({QStringLiteral("Segoe UI")}, 12));

    GX = placeBox(this, "GX", {251, 132, 30, 65}, QString());
    // Of fixed size, unlike the other labels.
    x = place<QLabel>(GX, "x", {3, -1, 31, 55}, text(texts::Cross));
    x->setFont(platform::makeFont({QStringLiteral("Cordia New")}, 48));
    platform::setFontColour(x, platform::clRed);
    x->hide();
}

void TForm1::createMenu()
{
    const auto action = [this](const char* name, const char* caption) {
        auto* created = new QAction(text(caption), this);
        created->setObjectName(QString::fromLatin1(name));
        return created;
    };
    Action1 = action("Action1", texts::MenuExit);
    Action2 = action("Action2", texts::MenuVsComputer);
    Action3 = action("Action3", texts::MenuVsHuman);
    Action4 = action("Action4", texts::MenuAcceptGuess);
    Action5 = action("Action5", texts::MenuAbout);
    Action6 = action("Action6", texts::MenuAuthor);
    Action4->setEnabled(false);

    QMenu* game = ActionMainMenuBar1->addMenu(text(texts::MenuGame));
    QMenu* newGame = game->addMenu(text(texts::MenuNewGame));
    newGame->addActions({Action2, Action3});
    game->addAction(Action1);
    ActionMainMenuBar1->addAction(Action4);
    QMenu* help = ActionMainMenuBar1->addMenu(text(texts::MenuHelp));
    help->addActions({Action5, Action6});
}

void TForm1::bindHandlers()
{
    using platform::bind;
    bind(Action1, &QAction::triggered, this, [this] { N4Click(); });
    bind(Action2, &QAction::triggered, this, [this] { N7Click(); });
    bind(Action3, &QAction::triggered, this, [this] { N8Click(); });
    bind(Action4, &QAction::triggered, this, [this] { N6Click(); });
    bind(Action5, &QAction::triggered, this, [this] { Action5Execute(); });
    bind(Action6, &QAction::triggered, this, [this] { Action6Execute(); });
    bind(Zad, &QPushButton::clicked, this, [this] { ZadClick(); });
    bind(ot, &platform::Edit::keyPress, this, [this](QChar key) { otKeyPress(key); });
    bind(otdo, &platform::Edit::keyPress, this, [this](QChar key) { otdoKeyPress(key); });
    bind(tx1, &platform::Edit::keyPress, this, [this](QChar key) { tx1KeyPress(key); });
    bind(tx2, &platform::Edit::keyPress, this, [this](QChar key) { tx2KeyPress(key); });
}

void TForm1::FormCreate()
{
    const platform::Picture picture =
        platform::loadPicture(texts::PictureFile, Image1->width(), Image1->height());
    const QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3,
                       QImage::Format_RGB888);
    Image1->setPixmap(QPixmap::fromImage(image));
}

void TForm1::N4Click()
{
    QCoreApplication::quit();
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
    game_.VsComputer = vsComputer;
    platform::setControlShown(Zad, true);
    platform::setControlShown(GroupBox1, true);
    platform::setControlEnabled(ot, true);
    platform::setControlEnabled(otdo, true);
    Action4->setEnabled(false);
    platform::setControlShown(GroupBox2, false);
    platform::setControlShown(x, false);
    platform::setControlShown(GX, false);
    ot->setFocus();
}

void TForm1::ZadClick()
{
    const std::int32_t upper = numberIn(otdo);
    const std::int32_t lower = numberIn(ot);
    guess::startGame(game_, lower, upper, random_);

    showTurn();
    Action4->setEnabled(true);
    platform::setControlEnabled(ot, false);
    platform::setControlEnabled(otdo, false);
    platform::setControlShown(Zad, false);
    platform::setControlShown(x, true);
    platform::setControlShown(GX, true);
    platform::setControlShown(GroupBox2, true);
    pl1->setCaption(text(game_.VsComputer ? texts::Player : texts::FirstPlayer));
    pl2->setCaption(text(game_.VsComputer ? texts::Computer : texts::SecondPlayer));
    tx1->setText(text(texts::StartGuess));
    tx2->setText(text(texts::StartGuess));
    pl1z->setCaption(QString());
    pl2z->setCaption(QString());
    x->setText(text(texts::Cross));
    GX->move(251, 132);
}

void TForm1::N6Click()
{
    const std::int32_t firstGuess = numberIn(tx1);
    std::optional<std::int32_t> secondGuess;
    if (guess::secondFieldTakesPart(game_))
        secondGuess = numberIn(tx2);
    const guess::TurnResult turn = guess::acceptTurn(game_, firstGuess, secondGuess, random_);

    if (turn.firstMark)
        pl1z->setCaption(markText(*turn.firstMark));
    if (turn.computerGuess)
        tx2->setText(numberText(*turn.computerGuess));
    if (turn.secondMark)
        pl2z->setCaption(markText(*turn.secondMark));
    if (turn.end)
        showGameOver(*turn.end);
    if (!game_.VsComputer) {
        showTurn();
        if (!turn.end)
            (game_.ToMove == guess::Side::First ? tx1 : tx2)->setFocus();
    }
    colourHints();
}

// The enabled side is the side to move; against the computer that is always the user.
void TForm1::showTurn()
{
    const bool firstToMove = game_.ToMove == guess::Side::First;
    platform::setControlEnabled(pl2, !firstToMove);
    platform::setControlEnabled(tx2, !firstToMove);
    platform::setControlEnabled(pl1, firstToMove);
    platform::setControlEnabled(tx1, firstToMove);
}

void TForm1::showGameOver(const guess::GameEnd& end)
{
    platform::setControlShown(GroupBox2, false);
    platform::setControlShown(GroupBox1, false);
    x->setText(numberText(end.secretNumber));
    platform::setControlShown(GX, false);
    Action4->setEnabled(false);
    platform::ShowMessage(QString::fromStdString(guess::endOfGameMessage(end, game_.VsComputer)));
}

void TForm1::colourHints()
{
    for (platform::Label* hint : {pl1z, pl2z}) {
        const bool greater = hint->text() == text(texts::Greater);
        platform::setFontColour(hint, greater ? platform::clRed : platform::clGreen);
    }
}

void TForm1::Action5Execute()
{
    platform::ShowMessage(text(texts::Rules));
}

void TForm1::Action6Execute()
{
    platform::ShowMessage(text(texts::Author));
}

void TForm1::otKeyPress(QChar key)
{
    if (key == u'\r')
        otdo->setFocus();
}

void TForm1::otdoKeyPress(QChar key)
{
    if (key != u'\r')
        return;
    ZadClick();
    tx1->setFocus();
}

void TForm1::tx1KeyPress(QChar key)
{
    if (key == u'\r')
        N6Click();
}

void TForm1::tx2KeyPress(QChar key)
{
    if (key != u'\r')
        return;
    N6Click();
    // A guess that ended the game leaves the focus where the hidden panel put it.
    if (!GroupBox2->isHidden())
        tx1->setFocus();
}
