// The window of the number-guessing game driven through its controls: states, keys, messages.
#include "dialogs.h"
#include "number_text.h"
#include "unit1.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>
#include <random>
#include <set>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using platform::BoxKind;

namespace {

void copyGamePicture()
{
    QFile::copy(QStringLiteral(GUESS_PICTURE), QStringLiteral("Числа.jpg"));
}

// One game window in a directory of its own, with its boxes recorded and a fixed seed.
// `prepare` lays out the directory before the window is created.
class GuessWindow {
public:
    explicit GuessWindow(const std::function<void()>& prepare = copyGamePicture)
    {
        previousDirectory_ = QDir::currentPath();
        QDir::setCurrent(directory_.path());
        prepare();
        form = std::make_unique<TForm1>(random_);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    ~GuessWindow()
    {
        form.reset();
        QDir::setCurrent(previousDirectory_);
    }

    template <typename Control>
    Control* find(const char* name) const
    {
        auto* control = form->findChild<Control*>(QString::fromLatin1(name));
        Q_ASSERT(control);
        return control;
    }
    QLineEdit* field(const char* name) const { return find<QLineEdit>(name); }
    QWidget* control(const char* name) const { return find<QWidget>(name); }
    QString caption(const char* name) const { return find<QLabel>(name)->text(); }
    QAction* action(const char* name) const { return find<QAction>(name); }
    QWidget* focused() const { return form->focusWidget(); }

    // Clicks into the field, as a user would, and types the text anew.
    void type(const char* name, const QString& text)
    {
        field(name)->setFocus();
        field(name)->clear();
        QTest::keyClicks(field(name), text);
    }
    void enter(const char* name) { QTest::keyClick(field(name), Qt::Key_Return); }
    void guess(const char* name, const QString& text)
    {
        type(name, text);
        enter(name);
    }
    // Chooses a kind of game and starts it on the interval, by Enter in "до".
    void startGame(const char* kindAction, const QString& from, const QString& to)
    {
        action(kindAction)->trigger();
        type("ot", from);
        type("otdo", to);
        enter("otdo");
    }
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& box : boxes.boxes())
            texts << box.text;
        return texts;
    }

    platform::BoxRecorder boxes;
    std::unique_ptr<TForm1> form;

private:
    QTemporaryDir directory_;
    QString previousDirectory_;
    // Each re-seed takes the next number, so the computer does not repeat the secret's draw.
    platform::Random random_{[seed = 2024u]() mutable { return seed++; }};
};

// Root may read any file; this takes that power from the thread for a while, so that a file
// without read permission cannot be read by whoever runs the test.
class WithoutReadOverride {
public:
    WithoutReadOverride()
    {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, reduced);
    }
    ~WithoutReadOverride() { syscall(SYS_capset, &header_, saved_); }
    WithoutReadOverride(const WithoutReadOverride&) = delete;
    WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

void writeFile(const QString& name, const QByteArray& content)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray gamePicture()
{
    QFile picture(QStringLiteral(GUESS_PICTURE));
    picture.open(QIODevice::ReadOnly);
    return picture.readAll();
}

void paintPicture(const QStringList& arguments)
{
    QCOMPARE(QProcess::execute(QStringLiteral(MAKE_PICTURE), QStringList{"Числа.jpg"} + arguments), 0);
}

QColor fontColour(QWidget* control)
{
    return control->palette().color(QPalette::WindowText);
}

} // namespace

class TestGuessForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void startState();
    void menuStructure();
    void startsWithoutPictureAfterOneErrorBox();
    void badPictureThenWorkingGame_data();
    void badPictureThenWorkingGame();
    void chooseKindShowsIntervalEntry_data();
    void chooseKindShowsIntervalEntry();
    void enterRouting();
    void zadClickStartsGameWithFocusOnForm();
    void gameStateAgainstComputer();
    void badIntervalChangesNothing_data();
    void badIntervalChangesNothing();
    void userHitsAtOnce();
    void computerWinsOneNumberInterval();
    void firstTurnAgainstComputer();
    void badGuessChangesNothing();
    void twoPlayersPassTurnsWithFocus();
    void twoPlayerWins_data();
    void twoPlayerWins();
    void secondPlayersBadGuessKeepsTurn();
    void newKindDuringGameEndsItSilently();
    void tabOrder();
    void rulesAndAuthor();
    void fieldsHaveAccessibleNames();
    void exitEndsEventLoop();
    void randomPlayKeepsInvariants_data();
    void randomPlayKeepsInvariants();
};

void TestGuessForm::initTestCase()
{
    platform::setApplicationTitle(QStringLiteral("Тайномер"));
}

void TestGuessForm::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestGuessForm::startState()
{
    GuessWindow window;
    QVERIFY(window.boxes.boxes().empty());
    QCOMPARE(window.form->windowTitle(), "Тайномер");
    QCOMPARE(window.form->size(), QSize(248, 215));
    QCOMPARE(window.form->minimumSize(), window.form->maximumSize());
    QVERIFY(!(window.form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(window.form->windowFlags() & Qt::WindowMinimizeButtonHint));
    for (const char* hidden : {"GroupBox1", "Zad", "GroupBox2", "GX"})
        QVERIFY2(window.control(hidden)->isHidden(), hidden);
    QVERIFY(!window.action("Action4")->isEnabled());
    QCOMPARE(window.focused(), window.form.get());
    QVERIFY(!window.find<QLabel>("Image1")->pixmap().isNull());
    QCOMPARE(window.find<QLabel>("Image1")->pixmap().size(), QSize(248, 190));
    QCOMPARE(window.field("ot")->text(), "1");
    QCOMPARE(window.field("otdo")->text(), "1000");
}

void TestGuessForm::menuStructure()
{
    GuessWindow window;
    auto* bar = window.find<QMenuBar>("ActionMainMenuBar1");
    QVERIFY(!bar->isNativeMenuBar());
    const QList<QAction*> top = bar->actions();
    QCOMPARE(top.size(), 3);
    QCOMPARE(top[0]->text(), "Игра");
    QCOMPARE(top[1], window.action("Action4"));
    QCOMPARE(top[1]->text(), "Принять вариант");
    QVERIFY(!top[1]->menu());
    QCOMPARE(top[2]->text(), "Справка");

    const QList<QAction*> game = top[0]->menu()->actions();
    QCOMPARE(game.size(), 2);
    QCOMPARE(game[0]->text(), "Новая игра");
    QCOMPARE(game[1]->text(), "Выход");
    const QList<QAction*> kinds = game[0]->menu()->actions();
    QCOMPARE(kinds[0]->text(), "С компьютером");
    QCOMPARE(kinds[1]->text(), "С человеком");
    const QList<QAction*> help = top[2]->menu()->actions();
    QCOMPARE(help[0]->text(), "О программе");
    QCOMPARE(help[1]->text(), "Автор");
}

void TestGuessForm::startsWithoutPictureAfterOneErrorBox()
{
    GuessWindow window([] {});
    QCOMPARE(window.boxes.boxes().size(), std::size_t(1));
    const platform::ShownBox& box = window.boxes.boxes()[0];
    QCOMPARE(box.kind, BoxKind::Error);
    QCOMPARE(box.caption, "Тайномер");
    QCOMPARE(box.text, "Cannot open file \"" + QDir::current().absoluteFilePath("Числа.jpg")
                           + "\". No such file or directory.");
    QVERIFY(window.find<QLabel>("Image1")->pixmap().isNull());

    window.startGame("Action2", "7", "7");
    window.guess("tx1", "7");
    QCOMPARE(window.boxes.boxes().size(), std::size_t(2));
    QVERIFY(window.boxes.boxes()[1].text.startsWith("Вы выиграли!!!"));
}

void TestGuessForm::badPictureThenWorkingGame_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("pictureMayShow");
    const QString cannotOpen = "^Cannot open file \"/.*/Числа\\.jpg\"\\. %1\\.$";
    const QString decoderError = "^JPEG error #\\d+\\.$";
    QTest::newRow("no picture") << "none" << cannotOpen.arg("No such file or directory") << false;
    QTest::newRow("empty file") << "empty" << decoderError << false;
    QTest::newRow("truncated JPEG") << "truncated" << decoderError << true;
    QTest::newRow("PNG under the name") << "png" << decoderError << false;
    QTest::newRow("a directory") << "directory" << cannotOpen.arg("Is a directory") << false;
    QTest::newRow("no read permission") << "unreadable" << cannotOpen.arg("Permission denied") << false;
    QTest::newRow("20000 x 20000") << "huge" << QString() << true;
    QTest::newRow("6000 x 6000 progressive") << "huge progressive" << decoderError << true;
}

// Each picture file gives at most one error box, and then the game plays as usual.
void TestGuessForm::badPictureThenWorkingGame()
{
    QFETCH(QString, picture);
    QFETCH(QString, error);
    QFETCH(bool, pictureMayShow);
    std::optional<WithoutReadOverride> withoutOverride;
    GuessWindow window([&] {
        if (picture == "empty")
            writeFile("Числа.jpg", {});
        else if (picture == "truncated")
            writeFile("Числа.jpg", gamePicture().left(gamePicture().size() / 2));
        else if (picture == "png")
            QVERIFY(QImage(QStringLiteral(GUESS_PICTURE)).save("Числа.jpg", "PNG"));
        else if (picture == "directory")
            QVERIFY(QDir().mkdir("Числа.jpg"));
        else if (picture == "unreadable") {
            writeFile("Числа.jpg", gamePicture());
            QVERIFY(QFile::setPermissions("Числа.jpg", {}));
            withoutOverride.emplace();
        } else if (picture == "huge")
            paintPicture({"20000", "20000"});
        else if (picture == "huge progressive")
            paintPicture({"6000", "6000", "progressive"});
    });
    withoutOverride.reset();

    const QPixmap shown = window.find<QLabel>("Image1")->pixmap();
    if (window.boxes.boxes().empty()) {
        QVERIFY2(pictureMayShow, "no error box");
        QCOMPARE(shown.size(), QSize(248, 190));
    } else {
        QCOMPARE(window.boxes.boxes().size(), std::size_t(1));
        QCOMPARE(window.boxes.boxes()[0].kind, BoxKind::Error);
        const QString text = window.boxes.boxes()[0].text;
        QVERIFY2(QRegularExpression(error).match(text).hasMatch(), qPrintable(text));
        QVERIFY(shown.isNull());
    }

    window.boxes.clear();
    window.startGame("Action2", "7", "7");
    window.guess("tx1", "7");
    QCOMPARE(window.shownTexts(), QStringList{"Вы выиграли!!!\r\nКолличество попыток:1.\rЧисло:7."});
}

void TestGuessForm::chooseKindShowsIntervalEntry_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<bool>("fromGame");
    QTest::newRow("computer, from start") << QByteArray("Action2") << false;
    QTest::newRow("human, from start") << QByteArray("Action3") << false;
    QTest::newRow("computer, from a game") << QByteArray("Action2") << true;
    QTest::newRow("human, from a game") << QByteArray("Action3") << true;
}

void TestGuessForm::chooseKindShowsIntervalEntry()
{
    QFETCH(QByteArray, kind);
    QFETCH(bool, fromGame);
    GuessWindow window;
    if (fromGame)
        window.startGame("Action2", "3", "30");
    window.action(kind)->trigger();
    QVERIFY(!window.control("GroupBox1")->isHidden());
    QVERIFY(window.field("ot")->isEnabled() && window.field("otdo")->isEnabled());
    QVERIFY(!window.control("Zad")->isHidden());
    QVERIFY(window.control("GroupBox2")->isHidden());
    QVERIFY(window.control("GX")->isHidden() && window.control("x")->isHidden());
    QVERIFY(!window.action("Action4")->isEnabled());
    QCOMPARE(window.focused(), window.field("ot"));
    QCOMPARE(window.field("ot")->text(), fromGame ? "3" : "1");
    QCOMPARE(window.field("otdo")->text(), fromGame ? "30" : "1000");
    QVERIFY(window.boxes.boxes().empty());
}

void TestGuessForm::enterRouting()
{
    GuessWindow window;
    window.action("Action2")->trigger();
    window.enter("ot");
    QCOMPARE(window.focused(), window.field("otdo"));
    QVERIFY(window.control("GroupBox2")->isHidden());
    QTest::keyClick(window.field("ot"), Qt::Key_A);
    QCOMPARE(window.field("ot")->text(), "1a");

    window.type("ot", "1");
    window.enter("otdo");
    QVERIFY(!window.control("GroupBox2")->isHidden());
    QCOMPARE(window.focused(), window.field("tx1"));
}

void TestGuessForm::zadClickStartsGameWithFocusOnForm()
{
    GuessWindow window;
    window.action("Action3")->trigger();
    QTest::mouseClick(window.find<QPushButton>("Zad"), Qt::LeftButton);
    QVERIFY(!window.control("GroupBox2")->isHidden());
    QCOMPARE(window.focused(), window.form.get());

    // A focused "Задать интервал" is pressed by Enter as well as by Space.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        window.action("Action3")->trigger();
        auto* zad = window.find<QPushButton>("Zad");
        zad->setFocus();
        QTest::keyClick(zad, key);
        QVERIFY(!window.control("GroupBox2")->isHidden());
    }
}

void TestGuessForm::gameStateAgainstComputer()
{
    GuessWindow window;
    window.startGame("Action2", "-5", "5");
    QVERIFY(!window.control("GroupBox1")->isHidden());
    QVERIFY(!window.field("ot")->isEnabled() && !window.field("otdo")->isEnabled());
    QCOMPARE(window.field("ot")->text(), "-5");
    QVERIFY(window.control("Zad")->isHidden());
    QVERIFY(!window.control("GroupBox2")->isHidden());
    QVERIFY(!window.control("GX")->isHidden() && !window.control("x")->isHidden());
    QCOMPARE(window.control("GX")->pos(), QPoint(251, 132));
    QCOMPARE(window.caption("x"), "X");
    QCOMPARE(window.control("x")->geometry(), QRect(3, -1, 31, 55));
    QVERIFY(window.action("Action4")->isEnabled());
    QCOMPARE(window.caption("pl1"), "Игрок:");
    QCOMPARE(window.caption("pl2"), "Компьютер:");
    QCOMPARE(window.field("tx1")->text(), "0");
    QCOMPARE(window.field("tx2")->text(), "0");
    QCOMPARE(window.caption("pl1z"), "");
    QCOMPARE(window.caption("pl2z"), "");
    QVERIFY(window.control("pl1")->isEnabled() && window.field("tx1")->isEnabled());
    QVERIFY(!window.control("pl2")->isEnabled() && !window.field("tx2")->isEnabled());
}

void TestGuessForm::badIntervalChangesNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("error");
    QTest::newRow("upper not a number") << "1" << "abc" << "''abc'' is not a valid integer value.";
    QTest::newRow("lower not a number") << "x" << "10" << "''x'' is not a valid integer value.";
    QTest::newRow("both wrong, upper quoted") << "a" << "b" << "''b'' is not a valid integer value.";
    QTest::newRow("empty field") << "1" << "" << "'''' is not a valid integer value.";
    QTest::newRow("trailing blank") << "5 " << "9" << "''5 '' is not a valid integer value.";
    QTest::newRow("lower above upper") << "10" << "9" << "Число «от» больше числа «до».";
}

void TestGuessForm::badIntervalChangesNothing()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, error);
    GuessWindow window;
    window.startGame("Action2", from, to);
    QCOMPARE(window.shownTexts(), QStringList{error});
    QCOMPARE(window.boxes.boxes()[0].kind, BoxKind::Error);
    QVERIFY(!window.control("Zad")->isHidden());
    QVERIFY(window.control("GroupBox2")->isHidden());
    QVERIFY(window.field("otdo")->isEnabled());
    QVERIFY(!window.action("Action4")->isEnabled());
    QCOMPARE(window.field("ot")->text(), from);
    QCOMPARE(window.field("otdo")->text(), to);
    QCOMPARE(window.focused(), window.field("otdo"));
}

void TestGuessForm::userHitsAtOnce()
{
    GuessWindow window;
    window.startGame("Action2", " 7", "7");
    bool panelsHiddenDuringBox = false;
    window.boxes.onShow = [&](const platform::ShownBox&) {
        panelsHiddenDuringBox = window.control("GroupBox1")->isHidden()
                                && window.control("GroupBox2")->isHidden()
                                && window.control("GX")->isHidden()
                                && !window.action("Action4")->isEnabled();
    };
    window.guess("tx1", "7");
    QVERIFY(panelsHiddenDuringBox);
    QCOMPARE(window.shownTexts(), QStringList{"Вы выиграли!!!\r\nКолличество попыток:1.\rЧисло:7."});
    QCOMPARE(window.boxes.boxes()[0].kind, BoxKind::Message);
    QCOMPARE(window.caption("x"), "7");
    QCOMPARE(window.focused(), window.form.get());
    QVERIFY(!window.action("Action4")->isEnabled());

    // After the game the interval is shown again as soon as a kind is chosen.
    window.action("Action3")->trigger();
    QCOMPARE(window.field("ot")->text(), " 7");
}

void TestGuessForm::computerWinsOneNumberInterval()
{
    GuessWindow window;
    window.startGame("Action2", "5", "5");
    window.guess("tx1", "3");
    QCOMPARE(window.field("tx2")->text(), "5");
    QCOMPARE(window.shownTexts(), QStringList{"Вы проиграли!!!\r\nЧисло:5."});
    QCOMPARE(window.caption("pl1z"), "меньше");
    QVERIFY(window.control("GroupBox2")->isHidden());
}

void TestGuessForm::firstTurnAgainstComputer()
{
    GuessWindow window;
    window.startGame("Action2", "1", "1000");
    window.enter("tx1");
    QCOMPARE(window.caption("pl1z"), "меньше");
    QCOMPARE(fontColour(window.control("pl1z")), QColor(0, 128, 0));
    const int computerGuess = window.field("tx2")->text().toInt();
    QVERIFY(computerGuess >= 1 && computerGuess <= 1000);
    const QString computerHint = window.caption("pl2z");
    QVERIFY(computerHint == "больше" || computerHint == "меньше");
    QCOMPARE(fontColour(window.control("pl2z")),
             computerHint == "больше" ? QColor(255, 0, 0) : QColor(0, 128, 0));

    window.guess("tx1", "5000");
    QCOMPARE(window.caption("pl1z"), "больше");
    QCOMPARE(fontColour(window.control("pl1z")), QColor(255, 0, 0));
    QCOMPARE(window.focused(), window.field("tx1"));
    QVERIFY(!window.field("tx2")->isEnabled());
}

void TestGuessForm::badGuessChangesNothing()
{
    GuessWindow window;
    window.startGame("Action2", "1", "1000");
    window.guess("tx1", "12x");
    QCOMPARE(window.shownTexts(), QStringList{"''12x'' is not a valid integer value."});
    QCOMPARE(window.caption("pl1z"), "");
    QCOMPARE(window.field("tx2")->text(), "0");
    QCOMPARE(window.field("tx1")->text(), "12x");
    QCOMPARE(window.focused(), window.field("tx1"));
    QVERIFY(window.action("Action4")->isEnabled());
}

void TestGuessForm::twoPlayersPassTurnsWithFocus()
{
    GuessWindow window;
    window.startGame("Action3", "50", "50");
    QCOMPARE(window.caption("pl1"), "Первый игрок:");
    QCOMPARE(window.caption("pl2"), "Второй игрок:");

    window.guess("tx1", "10");
    QCOMPARE(window.caption("pl1z"), "меньше");
    QVERIFY(!window.control("pl1")->isEnabled() && !window.field("tx1")->isEnabled());
    QVERIFY(window.control("pl2")->isEnabled() && window.field("tx2")->isEnabled());
    QCOMPARE(window.focused(), window.field("tx2"));

    window.guess("tx2", "90");
    QCOMPARE(window.caption("pl2z"), "больше");
    QCOMPARE(fontColour(window.control("pl2z")), QColor(255, 0, 0));
    QVERIFY(window.control("pl1")->isEnabled() && window.field("tx1")->isEnabled());
    QCOMPARE(window.focused(), window.field("tx1"));

    // The second player's hint stays as it was while the first player moves.
    window.guess("tx1", "20");
    QCOMPARE(window.caption("pl2z"), "больше");
    QCOMPARE(fontColour(window.control("pl2z")), QColor(255, 0, 0));

    // The menu entry accepts the second player's turn just as Enter does.
    window.type("tx2", "80");
    window.action("Action4")->trigger();
    QCOMPARE(window.caption("pl2z"), "больше");
    QCOMPARE(window.focused(), window.field("tx1"));
    QVERIFY(window.boxes.boxes().empty());
}

void TestGuessForm::twoPlayerWins_data()
{
    QTest::addColumn<QStringList>("guesses");
    QTest::addColumn<QString>("message");
    QTest::newRow("first player, third guess")
        << QStringList{"1", "2", "3", "4", "50"}
        << "Первый игрок выиграл!!!\r\nКолличество попыток:3.\rЧисло:50.";
    QTest::newRow("second player, second guess")
        << QStringList{"1", "2", "3", "50"}
        << "Второй игрок выиграл!!!\r\nКолличество попыток:2.\rЧисло:50.";
}

void TestGuessForm::twoPlayerWins()
{
    QFETCH(QStringList, guesses);
    QFETCH(QString, message);
    GuessWindow window;
    window.startGame("Action3", "50", "50");
    for (int i = 0; i < guesses.size(); ++i)
        window.guess(i % 2 == 0 ? "tx1" : "tx2", guesses[i]);
    QCOMPARE(window.shownTexts(), QStringList{message});
    QVERIFY(window.control("GroupBox2")->isHidden());
    QCOMPARE(window.focused(), window.form.get());
}

void TestGuessForm::secondPlayersBadGuessKeepsTurn()
{
    GuessWindow window;
    window.startGame("Action3", "50", "50");
    window.guess("tx1", "10");
    window.guess("tx2", "");
    QCOMPARE(window.shownTexts(), QStringList{"'''' is not a valid integer value."});
    QCOMPARE(window.caption("pl1z"), "меньше");
    QCOMPARE(window.caption("pl2z"), "");
    QVERIFY(window.field("tx2")->isEnabled() && !window.field("tx1")->isEnabled());
    QCOMPARE(window.focused(), window.field("tx2"));

    window.guess("tx2", "50");
    QCOMPARE(window.shownTexts().last(),
             "Второй игрок выиграл!!!\r\nКолличество попыток:1.\rЧисло:50.");
}

void TestGuessForm::newKindDuringGameEndsItSilently()
{
    GuessWindow window;
    window.startGame("Action2", "40", "60");
    window.guess("tx1", "0");
    window.action("Action3")->trigger();
    QVERIFY(window.control("GroupBox2")->isHidden());
    QVERIFY(window.boxes.boxes().empty());
    QTest::mouseClick(window.find<QPushButton>("Zad"), Qt::LeftButton);
    QCOMPARE(window.caption("pl1"), "Первый игрок:");
    QCOMPARE(window.field("tx2")->text(), "0");
    QCOMPARE(window.caption("pl1z"), "");
    QCOMPARE(window.field("ot")->text(), "40");
    QCOMPARE(window.field("otdo")->text(), "60");
}

void TestGuessForm::tabOrder()
{
    GuessWindow window;
    window.action("Action2")->trigger();
    QTest::keyClick(window.focused(), Qt::Key_Tab);
    QCOMPARE(window.focused(), window.field("otdo"));
    QTest::keyClick(window.focused(), Qt::Key_Tab);
    QCOMPARE(window.focused(), window.control("Zad"));
    QTest::keyClick(window.focused(), Qt::Key_Tab);
    QCOMPARE(window.focused(), window.field("ot"));

    window.startGame("Action3", "1", "9");
    window.guess("tx1", "1");
    // Only the field of the player to move takes the focus.
    QTest::keyClick(window.focused(), Qt::Key_Tab);
    QCOMPARE(window.focused(), window.field("tx2"));
}

void TestGuessForm::rulesAndAuthor()
{
    GuessWindow window;
    window.action("Action5")->trigger();
    window.action("Action6")->trigger();
    const QString rules = window.shownTexts().value(0);
    QVERIFY(rules.startsWith(QString(12, u' ') + "Загадано число"));
    QCOMPARE(rules.count(u'\r'), 1);
    QCOMPARE(rules.section(u'\r', 1), "Вы выиграете, когда угадаете число.");
    QVERIFY(rules.section(u'\r', 0, 0).endsWith("вам,что ваше число больше или меньше загаданного."));
    QCOMPARE(window.shownTexts().value(1), "Выполнил: Ворнелов.");
    for (const auto& box : window.boxes.boxes()) {
        QCOMPARE(box.kind, BoxKind::Message);
        QCOMPARE(box.caption, "Тайномер");
    }
}

void TestGuessForm::fieldsHaveAccessibleNames()
{
    GuessWindow window;
    window.startGame("Action2", "1", "9");
    const auto nameOf = [&](const char* field) {
        return QAccessible::queryAccessibleInterface(window.field(field))->text(QAccessible::Name);
    };
    QCOMPARE(nameOf("ot"), "от");
    QCOMPARE(nameOf("otdo"), "до");
    QCOMPARE(nameOf("tx1"), "Игрок:");
    QCOMPARE(nameOf("tx2"), "Компьютер:");
}

void TestGuessForm::exitEndsEventLoop()
{
    GuessWindow window;
    window.startGame("Action2", "1", "9");
    QTimer::singleShot(0, window.action("Action1"), &QAction::trigger);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(window.boxes.boxes().empty());
}

void TestGuessForm::randomPlayKeepsInvariants_data()
{
    QTest::addColumn<uint>("seed");
    for (uint seed : {1u, 2u, 3u, 20261216u})
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

namespace {

// Start and over show the same window, so they are one state here.
enum class WindowState { StartOrOver, IntervalEntry, Game };

// The window's state, told from what it shows, exactly as the state table gives it; none
// when it matches no row.
std::optional<WindowState> shownState(const GuessWindow& window)
{
    const auto hidden = [&](const char* name) { return window.control(name)->isHidden(); };
    const auto enabled = [&](const char* name) { return window.control(name)->isEnabled(); };
    const bool accepting = window.action("Action4")->isEnabled();
    if (hidden("GroupBox1") && hidden("Zad") && hidden("GroupBox2") && hidden("GX") && !accepting)
        return WindowState::StartOrOver;
    if (!hidden("GroupBox1") && enabled("ot") && enabled("otdo") && !hidden("Zad")
        && hidden("GroupBox2") && hidden("GX") && !accepting)
        return WindowState::IntervalEntry;
    if (!hidden("GroupBox1") && !enabled("ot") && !enabled("otdo") && hidden("Zad")
        && !hidden("GroupBox2") && !hidden("GX") && !hidden("x") && accepting)
        return WindowState::Game;
    return std::nullopt;
}

QString randomText(std::mt19937& draw)
{
    static const QStringList odd{"", "abc", " 5", "5 ", "$10", "-0", "0x", "2147483647",
                                 "-2147483648", "x7", "+3", "--1"};
    switch (draw() % 3) {
    case 0: return odd[draw() % odd.size()];
    case 1: return QString::number(int(draw() % 2000) - 1000);
    default: return QString::number(int(draw() % 41) - 20);
    }
}

} // namespace

// Thousands of random actions, by menu, mouse and keys, in both kinds of game; after each,
// the window is in one of its four states, the secret lies strictly between the computer's
// bounds, and the computer has named no number twice.
void TestGuessForm::randomPlayKeepsInvariants()
{
    QFETCH(uint, seed);
    GuessWindow window;
    std::mt19937 draw(seed);
    const char* const fields[] = {"ot", "otdo", "tx1", "tx2"};
    std::set<int> named;
    WindowState previous = WindowState::StartOrOver;

    for (int step = 0; step < 4000; ++step) {
        const QString where = QString("seed %1, step %2").arg(seed).arg(step);
        const int attemptsBefore = window.form->gameState().Attempts;
        const char* field = fields[draw() % 4];
        switch (draw() % 8) {
        case 0: window.action(draw() % 2 ? "Action2" : "Action3")->trigger(); break;
        case 1:
            if (window.field(field)->isVisible() && window.field(field)->isEnabled())
                window.type(field, randomText(draw));
            break;
        case 2:
            if (window.field(field)->isVisible() && window.field(field)->isEnabled())
                window.enter(field);
            break;
        case 3:
            if (window.control("Zad")->isVisible())
                QTest::mouseClick(window.find<QPushButton>("Zad"), Qt::LeftButton);
            break;
        case 4: window.action("Action4")->trigger(); break;
        case 5: QTest::keyClick(window.focused(), Qt::Key_Tab); break;
        case 6: QTest::keyClick(window.focused(), Qt::Key_Return); break;
        default:
            if (window.field(field)->isVisible() && window.field(field)->isEnabled()) {
                window.type(field, QString::number(int(draw() % 61) - 30));
                window.enter(field);
            }
        }

        const std::optional<WindowState> state = shownState(window);
        QVERIFY2(state, qPrintable(where + ": the window matches no state"));
        const guess::GameState& game = window.form->gameState();
        if (*state == WindowState::Game) {
            QVERIFY2(game.LowerBound < game.SecretNumber && game.SecretNumber < game.UpperBound,
                     qPrintable(where + ": the secret left the bounds"));
            if (previous != WindowState::Game)
                named.clear();
        }
        // A turn against the computer that the user missed counts an attempt and brings the
        // computer's next guess.
        const bool computerGuessed = previous == WindowState::Game && game.VsComputer
                                     && game.Attempts == attemptsBefore + 1;
        if (computerGuessed) {
            named.insert(platform::parseInteger(window.field("tx1")->text().toStdString()));
            const int computerGuess = window.field("tx2")->text().toInt();
            QVERIFY2(!named.contains(computerGuess),
                     qPrintable(where + ": the computer named a number twice"));
            named.insert(computerGuess);
        }
        previous = *state;
    }
}

QTEST_MAIN(TestGuessForm)
#include "test_form.moc"
