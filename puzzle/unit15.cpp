// The window of the sliding puzzle.
#include "unit15.h"

#include "dialogs.h"
#include "guard.h"
#include "texts.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace texts = puzzle::texts;

namespace {

constexpr int NewGameButtonPosition = 16;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

template <typename Component>
Component* named(Component* component, const QString& name)
{
    component->setObjectName(name);
    return component;
}

} // namespace

TMainForm::TMainForm(platform::Random& random, QWidget* parent) : QWidget(parent), random_(random)
{
    setObjectName(QStringLiteral("MainForm"));
    platform::makeFixedWindow(this, text(texts::ApplicationTitle), QSize(206, 234),
                              platform::clLime);
    setFont(platform::makeFont({QStringLiteral("Tahoma")}, 11));
    createComponents();
    createMenu();
    bindHandlers();
    platform::guarded([this] { FormCreate(); })();
    // The window is centred in the work area when first shown, whatever FormCreate set.
    platform::centreOnScreen(this);
}

void TMainForm::createComponents()
{
    ActionMainMenuBar1 = named(new QMenuBar(this), QStringLiteral("ActionMainMenuBar1"));
    ActionMainMenuBar1->setGeometry(0, 0, 206, 25);
    ActionMainMenuBar1->setNativeMenuBar(false);
    // The bar keeps the desktop's menu colours rather than taking the form's lime.
    ActionMainMenuBar1->setPalette(QApplication::palette(ActionMainMenuBar1));
    ActionMainMenuBar1->setAutoFillBackground(true);
    ActionMainMenuBar1->setFont(platform::makeFont({QStringLiteral("Segoe UI")}, 12));
    Components.push_back(ActionMainMenuBar1);

    for (int tile = 1; tile <= 15; ++tile) {
        const QString name = tile == 1 ? QStringLiteral("StartBtn")
                                       : QStringLiteral("Button%1").arg(tile - 1);
        auto* button = named(new platform::Button(QString::number(tile), this), name);
        button->resize(puzzle::CellSize, puzzle::CellSize);
        button->hide();
        Components.push_back(button);
    }

    // Lies outside the client area, never seen, yet it takes the focus and Enter or Space.
    Button15 = named(new platform::Button(text(texts::NewGameButton), this),
                     QStringLiteral("Button15"));
    Button15->setGeometry(251, 480, 75, 75);
    Components.push_back(Button15);

    ActionManager = named(new QObject(this), QStringLiteral("ActionManager"));
    Components.push_back(ActionManager);
    const auto action = [this](const char* name, const char* caption) {
        auto* created = named(new QAction(text(caption), ActionManager), QString::fromLatin1(name));
        Components.push_back(created);
        return created;
    };
    Action1 = action("Action1", texts::MenuNewGame);
    Action2 = action("Action2", texts::MenuExit);
    Action3 = action("Action3", texts::MenuAbout);
    Action4 = action("Action4", texts::MenuAuthor);

    Timer = named(new QTimer(this), QStringLiteral("Timer"));
    Timer->setTimerType(Qt::PreciseTimer);
    Timer->setInterval(1);
    Components.push_back(Timer);
}

void TMainForm::createMenu()
{
    QMenu* game = ActionMainMenuBar1->addMenu(text(texts::MenuGame));
    game->addActions({Action1, Action2});
    QMenu* help = ActionMainMenuBar1->addMenu(text(texts::MenuHelp));
    help->addActions({Action3, Action4});
}

void TMainForm::bindHandlers()
{
    using platform::bind;
    for (int tile = 1; tile <= 15; ++tile) {
        auto* button = static_cast<platform::Button*>(Components[tile]);
        bind(button, &QPushButton::clicked, this, [this, button] { ButtonClick(button); });
    }
    bind(Button15, &QPushButton::clicked, this, [this] { StartBtnClick(); });
    bind(Action1, &QAction::triggered, this, [this] { StartBtnClick(); });
    bind(Action2, &QAction::triggered, this, [this] { Action2Execute(); });
    bind(Action3, &QAction::triggered, this, [this] { Action3Execute(); });
    bind(Action4, &QAction::triggered, this, [this] { Action4Execute(); });
    bind(Timer, &QTimer::timeout, this, [this] { Move(); });
}

QWidget* TMainForm::control(int position) const
{
    return static_cast<QWidget*>(Components[position]);
}

void TMainForm::FormCreate()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize outer = frameGeometry().size();
        move((screen->geometry().width() - outer.width()) / 2,
             (screen->geometry().height() - outer.height()) / 2);
    }
}

void TMainForm::StartBtnClick()
{
    dealBoard(puzzle::ShuffleBoard(random_));
}

void TMainForm::dealBoard(const puzzle::Board& board)
{
    // A deal during a slide ends it first, so that the board and the screen agree.
    Timer->stop();
    puzzle::endSlide(move_);
    Board = board;
    PlaceTiles(Board);
}

void TMainForm::PlaceTiles(puzzle::Board board)
{
    for (int cell = 1; cell <= puzzle::CellCount; ++cell) {
        const std::uint8_t tile = board[cell];
        if (tile == puzzle::EmptyMark)
            continue;
        const puzzle::Position at = puzzle::cellPosition(cell);
        control(tile)->move(at.left, at.top);
        control(tile)->show();
    }
}

void TMainForm::ButtonClick(QObject* Sender)
{
    // One slide at a time: a tile clicked while another slides is ignored.
    if (Timer->isActive())
        return;
    auto* tile = platform::senderAs<QPushButton>(Sender);
    const auto number = static_cast<std::uint8_t>(
        std::find(Components.begin(), Components.end(), tile) - Components.begin());
    if (puzzle::beginSlide(move_, Board, number, {tile->x(), tile->y()}))
        Move();
}

void TMainForm::Move()
{
    if (!Timer->isActive())
        Timer->start();
    const puzzle::SlideStep step = puzzle::stepSlide(move_, Board);
    control(move_.MovingTile)->move(step.tileAt.left, step.tileAt.top);
    if (!step.complete)
        return;

    Timer->stop();
    if (!puzzle::isWon(Board))
        return;
    platform::ShowMessage(text(texts::YouWon));
    for (int position = 1; position <= NewGameButtonPosition; ++position)
        platform::setControlShown(control(position), false);
}

void TMainForm::Action2Execute()
{
    QCoreApplication::quit();
}

void TMainForm::Action3Execute()
{
    platform::ShowMessage(text(texts::Rules));
}

void TMainForm::Action4Execute()
{
    platform::ShowMessage(text(texts::Author));
}
