// The installed game folder tried as a person would, in a real X server under a real window
// manager: the menu starts the games as processes of their own, with real pointer and keys.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

// A program shows its window here in well under a second; a wait that runs out is a fault.
constexpr int waitLimitMs = 5000;
// How long a moved window has to stay put, and how long a click that starts nothing is watched.
constexpr int settleMs = 1000;
constexpr double centringTolerancePx = 2;

// An X server of the test's own, on a free display, for as long as the test runs.
class XServer {
public:
    XServer()
    {
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                               QStringLiteral("-screen"), QStringLiteral("0"),
                                               QStringLiteral("1024x768x24"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray display;
        while (!display.contains('\n') && server_.waitForReadyRead(waitLimitMs))
            display += server_.readAllStandardOutput();
        qputenv("DISPLAY", ":" + display.trimmed());
    }
    ~XServer()
    {
        server_.terminate();
        server_.waitForFinished(waitLimitMs);
    }
    bool running() const { return server_.state() == QProcess::Running; }

private:
    QProcess server_;
};

// Runs a tool to its end, or kills it when it hangs (xdotool --sync waits for ever).
QString run(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(waitLimitMs)) {
        tool.kill();
        tool.waitForFinished(waitLimitMs);
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QString xdotool(const QStringList& arguments)
{
    return run(QStringLiteral("xdotool"), arguments);
}

// The numbers in X properties as `xprop -notype` prints them ("NAME = 1, 2" or
// "NAME: window id # 0x4a"); a missing property has none.
QMap<QString, QList<qulonglong>> xprop(const QStringList& target, const QStringList& names)
{
    static const QRegularExpression number(QStringLiteral("0x[0-9a-fA-F]+|\\d+"));
    QMap<QString, QList<qulonglong>> values;
    const QStringList lines =
        run(QStringLiteral("xprop"), QStringList{"-notype"} + target + names).split(u'\n');
    for (const QString& line : lines) {
        const qsizetype end = line.indexOf(QRegularExpression(QStringLiteral("[:= ]")));
        if (end <= 0 || line.contains(QStringLiteral("not found")))
            continue;
        QList<qulonglong>& numbers = values[line.left(end)];
        for (const QRegularExpressionMatch& match : number.globalMatch(line.mid(end)))
            numbers.append(match.captured().toULongLong(nullptr, 0));
    }
    return values;
}

QList<qulonglong> rootProperty(const QString& name)
{
    return xprop({"-root"}, {name}).value(name);
}

struct Window {
    QString id; // decimal, as xdotool takes it
    qint64 pid = 0;
    QString name;
    QSize size;          // of the client area
    QRect client;        // on the screen
    QMargins extents;    // _NET_FRAME_EXTENTS
    QString transientFor;
    QRect frame() const { return client.marginsAdded(extents); }
};

Window describe(const QString& id)
{
    Window window;
    window.id = id;
    const auto properties = xprop({"-id", id}, {"_NET_WM_PID", "_NET_FRAME_EXTENTS",
                                                "WM_TRANSIENT_FOR"});
    window.pid = qint64(properties.value("_NET_WM_PID").value(0));
    const QList<qulonglong> extents = properties.value("_NET_FRAME_EXTENTS");
    if (extents.size() == 4)
        window.extents = QMargins(int(extents[0]), int(extents[2]), int(extents[1]),
                                  int(extents[3]));
    if (!properties.value("WM_TRANSIENT_FOR").isEmpty())
        window.transientFor = QString::number(properties.value("WM_TRANSIENT_FOR").first());
    QMap<QString, int> geometry;
    for (const QString& line : run("xwininfo", {"-id", id}).split(u'\n')) {
        const qsizetype colon = line.lastIndexOf(u':');
        if (colon > 0)
            geometry[line.left(colon).trimmed()] = line.mid(colon + 1).trimmed().toInt();
    }
    window.client = QRect(geometry.value("Absolute upper-left X"),
                          geometry.value("Absolute upper-left Y"), geometry.value("Width"),
                          geometry.value("Height"));
    window.size = window.client.size();
    window.name = xdotool({"getwindowname", id});
    return window;
}

// The windows the window manager manages, but the test's own.
QList<Window> visibleWindows()
{
    QList<Window> windows;
    for (qulonglong id : rootProperty("_NET_CLIENT_LIST")) {
        const Window window = describe(QString::number(id));
        if (window.pid != 0 && window.pid != QCoreApplication::applicationPid())
            windows.append(window);
    }
    return windows;
}

int windowsOf(qint64 pid)
{
    const QList<Window> windows = visibleWindows();
    return int(std::count_if(windows.cbegin(), windows.cend(),
                             [pid](const Window& w) { return w.pid == pid; }));
}

QString activeWindow()
{
    const QList<qulonglong> active = rootProperty("_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? QString() : QString::number(active.first());
}

QRect workArea()
{
    const QList<qulonglong> area = rootProperty("_NET_WORKAREA");
    return area.size() < 4 ? QRect()
                           : QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}

// Empty when the frame stands in the middle of the work area; else what was measured.
QString centringFault(const Window& window)
{
    const QRect area = workArea();
    const QRect frame = window.frame();
    const double dx = frame.x() - (area.x() + (area.width() - frame.width()) / 2.0);
    const double dy = frame.y() - (area.y() + (area.height() - frame.height()) / 2.0);
    if (!window.extents.isNull() && std::abs(dx) <= centringTolerancePx
        && std::abs(dy) <= centringTolerancePx)
        return {};
    return QStringLiteral("frame %1,%2 %3x%4 (client %5,%6, extents %7 %8 %9 %10) in work area "
                          "%11x%12: off the centre by %13, %14 px")
        .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
        .arg(window.client.x()).arg(window.client.y())
        .arg(window.extents.left()).arg(window.extents.right()).arg(window.extents.top())
        .arg(window.extents.bottom()).arg(area.width()).arg(area.height()).arg(dx).arg(dy);
}

// The red sign of an error box; message boxes show no icon.
bool hasErrorIcon(const QImage& image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            red += colour.red() > 160 && colour.green() < 90 && colour.blue() < 90;
        }
    return red > 50;
}

// Points inside the three captions, in the menu's client area.
const QPoint puzzleCaption(100, 52);
const QPoint guessCaption(90, 100);
const QPoint otherCaption(100, 156);
// Inside the first entry of a game's menu bar, "Игра".
const QPoint gameMenu(15, 12);
// Inside "Задать интервал" of the number game.
const QPoint setIntervalButton(109, 108);

QString currentDirectoryOf(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).canonicalFilePath();
}

bool alive(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// Every running process whose program file lies in the folder: the menu and the games.
QList<qint64> processesFrom(const QString& folder)
{
    QList<qint64> pids;
    const QString root = QDir(folder).canonicalPath() + u'/';
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (isPid && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath()
                         .startsWith(root))
            pids.append(pid);
    }
    return pids;
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void windowsAreCentredAndStayWhereMoved_data();
    void windowsAreCentredAndStayWhereMoved();
    void menuStartsEachGame_data();
    void menuStartsEachGame();
    void onlyLeftClickOnCaptionStartsGame();
    void guessWithoutPictureShowsOneErrorBox();
    void missingProgramShowsErrorBoxAndMenuGoesOn();
    void guessBoxesReturnFocusToForm();
    void puzzleBoxesReturnFocusToForm();
    void guessFieldHasFocusAfterActivation();
    void captionTurnsPaleUnderPointer();

private:
    void startMenu();
    qint64 startInstalled(const QString& file);
    void clickCaption(QPoint at, int button = 1);
    void clickIn(const Window& window, QPoint at);
    // Keys as typed, with a pause for the menus that open on them.
    void type(const QStringList& keys);
    // Waits until a window of another process than the menu's shows, and notes its process.
    Window waitForGameWindow(const std::function<bool(const Window&)>& wanted);
    Window waitForWindow(const std::function<bool(const Window&)>& wanted);
    Window waitForBoxOf(const Window& owner);
    Window waitUntilCentred(const Window& window);
    // The box stands centred over the rest, is its owner's and takes the keyboard.
    void checkBox(const Window& owner, const Window& box, const QString& name);
    void closeBox(const Window& box);
    void waitUntilActive(const Window& window);
    // What the keys put on the clipboard, or nothing when they copied nothing.
    QString copiedBy(const QStringList& keys);
    QImage screenshot(const Window& window, const QString& name);
    QImage frameScreenshot(const Window& window, const QString& name);

    QTemporaryDir folder_;
    std::unique_ptr<QTemporaryDir> currentDirectory_;
    QTemporaryDir windowManagerHome_;
    QProcess windowManager_;
    QProcess menu_;
    Window menuWindow_;
    QList<qint64> started_;
    QDir artifacts_;
};

void TestEndToEnd::initTestCase()
{
    QVERIFY(QGuiApplication::platformName() == "xcb");
    QProcess install;
    install.start(QStringLiteral(CMAKE_COMMAND),
                  {"--install", QStringLiteral(BUILD_DIR), "--prefix", folder_.path()});
    QVERIFY(install.waitForFinished(60000));
    QCOMPARE(install.exitCode(), 0);
    for (const char* file : {"launcher", "Числа.jpg", "Data/Zazavado", "Data/Тайномер", "Data/Числа.jpg"})
        QVERIFY2(QFile::exists(folder_.filePath(QString::fromUtf8(file))), file);
    artifacts_ = QDir(QStringLiteral(ARTIFACTS_DIR));
    QVERIFY(artifacts_.mkpath("."));

    // A real window manager, with its stock settings rather than the user's: it frames,
    // places and activates the windows as a desktop does.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", windowManagerHome_.path());
    environment.insert("XDG_CONFIG_HOME", windowManagerHome_.filePath("config"));
    windowManager_.setProcessEnvironment(environment);
    windowManager_.start(QStringLiteral("openbox"), {"--sm-disable"});
    QVERIFY(windowManager_.waitForStarted(waitLimitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!rootProperty("_NET_SUPPORTING_WM_CHECK").isEmpty(), waitLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!workArea().isEmpty(), waitLimitMs);
}

void TestEndToEnd::cleanupTestCase()
{
    windowManager_.terminate();
    windowManager_.waitForFinished(waitLimitMs);
}

// The menu runs from a current directory of its own, which is not the folder of its program
// file: the Data folder and the picture stand there.
void TestEndToEnd::init()
{
    currentDirectory_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::link(folder_.filePath("Data"), currentDirectory_->filePath("Data")));
    QVERIFY(QFile::copy(folder_.filePath("Числа.jpg"), currentDirectory_->filePath("Числа.jpg")));
}

// Every program of the folder still running is ended, a game started by mistake too, so
// that nothing of one case lingers into the next.
void TestEndToEnd::cleanup()
{
    menu_.kill();
    menu_.waitForFinished(waitLimitMs);
    for (qint64 pid : processesFrom(folder_.path()) + started_)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    started_.clear();
    QTRY_VERIFY_WITH_TIMEOUT(processesFrom(folder_.path()).isEmpty(), waitLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows().isEmpty(), waitLimitMs);
}

void TestEndToEnd::startMenu()
{
    menu_.setWorkingDirectory(currentDirectory_->path());
    menu_.start(folder_.filePath("launcher"), {});
    QVERIFY(menu_.waitForStarted(waitLimitMs));
    menuWindow_ = waitForWindow([this](const Window& w) { return w.pid == menu_.processId(); });
    QCOMPARE(menuWindow_.size, QSize(274, 228));
    QVERIFY(menuWindow_.name.trimmed().isEmpty());
    waitUntilActive(menuWindow_);
    // The pointer starts outside every caption, wherever an earlier test left it.
    xdotool({"mousemove", "--window", menuWindow_.id, "5", "5"});
}

qint64 TestEndToEnd::startInstalled(const QString& file)
{
    qint64 pid = 0;
    if (QProcess::startDetached(folder_.filePath(file), {}, currentDirectory_->path(), &pid))
        started_.append(pid);
    return pid;
}

void TestEndToEnd::clickCaption(QPoint at, int button)
{
    xdotool({"mousemove", "--window", menuWindow_.id, QString::number(at.x()),
             QString::number(at.y())});
    QTest::qWait(100);
    xdotool({"click", QString::number(button)});
}

void TestEndToEnd::clickIn(const Window& window, QPoint at)
{
    xdotool({"mousemove", "--window", window.id, QString::number(at.x()),
             QString::number(at.y())});
    QTest::qWait(100);
    xdotool({"click", "1"});
    QTest::qWait(300);
}

void TestEndToEnd::type(const QStringList& keys)
{
    for (const QString& key : keys) {
        xdotool({"key", key});
        QTest::qWait(200);
    }
}

Window TestEndToEnd::waitForWindow(const std::function<bool(const Window&)>& wanted)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < waitLimitMs) {
        for (const Window& window : visibleWindows())
            if (wanted(window))
                return window;
        QTest::qWait(50);
    }
    return {};
}

Window TestEndToEnd::waitForGameWindow(const std::function<bool(const Window&)>& wanted)
{
    const Window window = waitForWindow([&](const Window& w) {
        return w.pid != menu_.processId() && wanted(w);
    });
    if (window.pid && !started_.contains(window.pid))
        started_.append(window.pid);
    return window;
}

Window TestEndToEnd::waitForBoxOf(const Window& owner)
{
    return waitForWindow(
        [&](const Window& w) { return w.pid == owner.pid && w.id != owner.id; });
}

Window TestEndToEnd::waitUntilCentred(const Window& window)
{
    Window now = window;
    QElapsedTimer clock;
    clock.start();
    while (!centringFault(now).isEmpty() && clock.elapsed() < waitLimitMs) {
        QTest::qWait(50);
        now = describe(window.id);
    }
    return now;
}

void TestEndToEnd::waitUntilActive(const Window& window)
{
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), window.id, waitLimitMs);
}

void TestEndToEnd::checkBox(const Window& owner, const Window& box, const QString& name)
{
    QVERIFY2(!box.id.isEmpty(), "no box appeared");
    const Window placed = waitUntilCentred(box);
    QVERIFY2(centringFault(placed).isEmpty(), qPrintable(centringFault(placed)));
    QCOMPARE(placed.transientFor, owner.id);
    waitUntilActive(box);
    frameScreenshot(placed, name);
}

void TestEndToEnd::closeBox(const Window& box)
{
    // A key sent to the box itself would lose its release when the box closes on the press,
    // leaving the key held down in the server; so the box is focused and the key typed.
    xdotool({"windowfocus", "--sync", box.id});
    xdotool({"key", "Return"});
    const auto boxShown = [&] {
        const QList<Window> windows = visibleWindows();
        return std::any_of(windows.cbegin(), windows.cend(),
                           [&](const Window& w) { return w.id == box.id; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(!boxShown(), waitLimitMs);
}

QString TestEndToEnd::copiedBy(const QStringList& keys)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString nothing = QStringLiteral("(nothing copied)");
    clipboard->setText(nothing);
    QTest::qWait(50);
    type(keys);
    QElapsedTimer clock;
    clock.start();
    while (clipboard->text() == nothing && clock.elapsed() < 2000)
        QTest::qWait(50);
    const QString copied = clipboard->text();
    return copied == nothing ? QString() : copied;
}

QImage TestEndToEnd::screenshot(const Window& window, const QString& name)
{
    const QImage image =
        QGuiApplication::primaryScreen()->grabWindow(window.id.toULongLong()).toImage();
    image.save(artifacts_.filePath(name + ".png"));
    return image;
}

// The window with the frame the window manager drew around it.
QImage TestEndToEnd::frameScreenshot(const Window& window, const QString& name)
{
    const QRect frame = window.frame();
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                             .toImage();
    image.save(artifacts_.filePath(name + ".png"));
    return image;
}

void TestEndToEnd::windowsAreCentredAndStayWhereMoved_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("launcher") << "launcher";
    QTest::newRow("Zazavado") << "Data/Zazavado";
    QTest::newRow("Тайномер") << "Data/Тайномер";
}

void TestEndToEnd::windowsAreCentredAndStayWhereMoved()
{
    QFETCH(QString, file);
    const qint64 pid = startInstalled(file);
    QVERIFY(pid);
    const Window shown = waitForWindow([&](const Window& w) { return w.pid == pid; });
    QVERIFY2(shown.pid, "no window appeared");
    const Window centred = waitUntilCentred(shown);
    QVERIFY2(centringFault(centred).isEmpty(), qPrintable(centringFault(centred)));
    frameScreenshot(centred, QFileInfo(file).fileName() + "-under-window-manager");

    // Moved at once, while the program may still be settling its placement.
    const QPoint target(40, 60);
    xdotool({"windowmove", centred.id, QString::number(target.x()), QString::number(target.y())});
    Window moved = centred;
    QTRY_VERIFY_WITH_TIMEOUT((moved = describe(centred.id)).client.topLeft()
                                 != centred.client.topLeft(),
                             waitLimitMs);
    // Where the frame or the client lands on the point depends on the window manager's
    // gravity: within the frame's extents of it either way.
    QVERIFY2((moved.frame().topLeft() - target).manhattanLength()
                 <= moved.extents.left() + moved.extents.top(),
             qPrintable(QStringLiteral("moved to %1,%2").arg(moved.frame().x())
                            .arg(moved.frame().y())));
    QTest::qWait(settleMs);
    const Window later = describe(centred.id);
    QCOMPARE(later.frame(), moved.frame());
}

void TestEndToEnd::menuStartsEachGame_data()
{
    QTest::addColumn<QPoint>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::newRow("Zazavado") << puzzleCaption << "Zazavado" << QSize(206, 234);
    QTest::newRow("Тайномер") << guessCaption << "Тайномер" << QSize(248, 215);
}

void TestEndToEnd::menuStartsEachGame()
{
    QFETCH(QPoint, caption);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    startMenu();
    screenshot(menuWindow_, "menu");
    clickCaption(caption);
    const Window game = waitForGameWindow([&](const Window& w) { return w.name == title; });
    QVERIFY2(game.pid, "no game window appeared");
    QCOMPARE(game.size, size);
    QCOMPARE(currentDirectoryOf(game.pid), QDir(currentDirectory_->path()).canonicalPath());

    // No error box follows: the picture stands in the current directory.
    QTest::qWait(500);
    QCOMPARE(windowsOf(game.pid), 1);
    screenshot(game, title);

    // Closing the menu leaves the game running.
    menu_.terminate();
    QVERIFY(menu_.waitForFinished(waitLimitMs));
    QTest::qWait(200);
    QVERIFY(alive(game.pid));
}

void TestEndToEnd::guessWithoutPictureShowsOneErrorBox()
{
    QVERIFY(QFile::remove(currentDirectory_->filePath("Числа.jpg")));
    startMenu();
    clickCaption(guessCaption);
    const Window box = waitForGameWindow([](const Window& w) { return w.name == "Тайномер"; });
    QVERIFY2(box.pid, "no error box appeared");
    QVERIFY(box.size != QSize(248, 215));
    screenshot(box, "picture-error");
    closeBox(box);

    const Window game = waitForGameWindow([&](const Window& w) { return w.pid == box.pid; });
    QCOMPARE(game.size, QSize(248, 215));
    QTest::qWait(300);
    QCOMPARE(windowsOf(game.pid), 1);
    screenshot(game, "guess-without-picture");
}

void TestEndToEnd::missingProgramShowsErrorBoxAndMenuGoesOn()
{
    startMenu();
    clickCaption(otherCaption);
    const Window box = waitForWindow([this](const Window& w) {
        return w.pid == menu_.processId() && w.id != menuWindow_.id;
    });
    QVERIFY2(!box.id.isEmpty(), "no error box appeared");
    screenshot(box, "missing-program-error");
    checkBox(menuWindow_, box, "missing-program-error-under-window-manager");
    QVERIFY(hasErrorIcon(screenshot(box, "missing-program-error")));
    closeBox(box);
    waitUntilActive(menuWindow_);

    clickCaption(puzzleCaption);
    const Window game = waitForGameWindow([](const Window& w) { return w.name == "Zazavado"; });
    QVERIFY2(game.pid, "the menu started nothing after the error");
}

// A right or a middle click on a caption is no click: nothing starts, no box shows.
void TestEndToEnd::onlyLeftClickOnCaptionStartsGame()
{
    startMenu();
    for (QPoint caption : {puzzleCaption, guessCaption, otherCaption})
        for (int button : {3, 2})
            clickCaption(caption, button);
    QTest::qWait(settleMs);
    QCOMPARE(processesFrom(folder_.path()), QList<qint64>{menu_.processId()});
    QCOMPARE(windowsOf(menu_.processId()), 1);

    clickCaption(guessCaption, 1);
    const Window game = waitForGameWindow([](const Window& w) { return w.name == "Тайномер"; });
    QVERIFY2(game.pid, "a left click started nothing");
}

void TestEndToEnd::guessBoxesReturnFocusToForm()
{
    const qint64 pid = startInstalled("Data/Тайномер");
    const Window form = waitUntilCentred(waitForWindow([&](const Window& w) { return w.pid == pid; }));
    QVERIFY2(form.pid, "no window appeared");
    waitUntilActive(form);

    // "Справка" is the last entry of the bar: a step left from the first one.
    clickIn(form, gameMenu);
    type({"Left", "Return"});
    const Window about = waitForBoxOf(form);
    checkBox(form, about, "guess-about");
    // Qt copies a box's text on Ctrl+C on Windows only, so the box is known by its look: a
    // message, not an error, of the four lines of the rules.
    const QImage rules = screenshot(about, "guess-about-client");
    QVERIFY(!hasErrorIcon(rules));
    QVERIFY2(about.size.height() > 100, qPrintable(QString::number(about.size.height())));
    closeBox(about);
    waitUntilActive(form);

    // "Игра" → "Новая игра" → "С компьютером"; Enter in "от" goes on to "до".
    clickIn(form, gameMenu);
    type({"Down", "Right", "Return", "Return", "ctrl+a", "a", "b", "c", "Return"});
    const Window error = waitForBoxOf(form);
    checkBox(form, error, "guess-error");
    const QImage abc = screenshot(error, "guess-error-client");
    QVERIFY(hasErrorIcon(abc));
    closeBox(error);
    waitUntilActive(form);

    // Only "до" holds "abc"; the key typed after the box lands at its end, and Enter there
    // checks the interval again, with the new text in the box.
    QCOMPARE(copiedBy({"5", "ctrl+a", "ctrl+c"}), QStringLiteral("abc5"));
    type({"Return"});
    const Window again = waitForBoxOf(form);
    QVERIFY2(!again.id.isEmpty(), "Enter after the box reached no field that checks it");
    const QImage abc5 = screenshot(again, "guess-error-again-client");
    QVERIFY(hasErrorIcon(abc5));
    QVERIFY(abc5 != abc);
    closeBox(again);
}

void TestEndToEnd::puzzleBoxesReturnFocusToForm()
{
    const qint64 pid = startInstalled("Data/Zazavado");
    const Window form = waitUntilCentred(waitForWindow([&](const Window& w) { return w.pid == pid; }));
    QVERIFY2(form.pid, "no window appeared");
    waitUntilActive(form);

    // The tiles, once dealt, cover the lime board below the menu bar.
    const auto board = [&] { return screenshot(form, "puzzle-board").copy(0, 25, 206, 209); };
    const auto limeShare = [](const QImage& image) {
        int lime = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lime += image.pixelColor(x, y) == QColor(0, 255, 0);
        return double(lime) / (image.width() * image.height());
    };
    const QImage empty = board();
    QVERIFY2(limeShare(empty) > 0.95, qPrintable(QString::number(limeShare(empty))));
    // The unseen "Новая игра" button holds the focus at start: Enter deals.
    type({"Return"});
    QTRY_VERIFY_WITH_TIMEOUT(limeShare(board()) < 0.5, waitLimitMs);
    QImage dealt = board();

    // The boxes of "Справка": "О программе" and "Автор" (the game has no error a player can
    // cause). After each, Enter deals again: the focus went back to the button.
    struct Case {
        const char* name;
        QStringList keys;
        int lines;
    };
    const Case cases[] = {
        {"puzzle-about", {"Right", "Return"}, 6},
        {"puzzle-author", {"Right", "Down", "Return"}, 2},
    };
    QList<int> heights;
    for (const Case& each : cases) {
        clickIn(form, gameMenu);
        type(each.keys);
        const Window box = waitForBoxOf(form);
        checkBox(form, box, each.name);
        QVERIFY2(!hasErrorIcon(screenshot(box, QString(each.name) + "-client")), each.name);
        heights.append(box.size.height());
        closeBox(box);
        waitUntilActive(form);
        type({"Return"});
        QTRY_VERIFY2_WITH_TIMEOUT(board() != dealt, each.name, waitLimitMs);
        dealt = board();
    }
    // The rules run to more lines than the author's note: each entry opened its own box.
    QVERIFY2(heights[0] > heights[1], qPrintable(QStringLiteral("%1, %2").arg(heights[0]).arg(heights[1])));
}

// Against the computer, after "Задать интервал", the guess field is the only place for keys;
// it takes them again when the window comes back from another one.
void TestEndToEnd::guessFieldHasFocusAfterActivation()
{
    const qint64 pid = startInstalled("Data/Тайномер");
    const Window form = waitUntilCentred(waitForWindow([&](const Window& w) { return w.pid == pid; }));
    QVERIFY2(form.pid, "no window appeared");
    waitUntilActive(form);
    clickIn(form, gameMenu);
    type({"Down", "Right", "Return"});
    clickIn(form, setIntervalButton);
    screenshot(form, "guess-game-started");

    // The menu's window takes the activation away, as a click on another program would.
    startMenu();
    // Qt takes a focus out after a short delay too, and a focus back in before it is seen
    // as no change at all: the game must have seen itself inactive before it comes back.
    QTest::qWait(500);
    xdotool({"windowactivate", "--sync", form.id});
    waitUntilActive(form);
    // Likewise keys sent right after the focus comes in would reach the window before it
    // knows it is active.
    QTest::qWait(300);

    type({"7"});
    screenshot(form, "guess-typed-after-activation");
    QCOMPARE(copiedBy({"ctrl+a", "ctrl+c"}), QStringLiteral("07"));
}

void TestEndToEnd::captionTurnsPaleUnderPointer()
{
    startMenu();
    const QRect caption(72, 88, 100, 25);
    const auto countColour = [&](const QImage& image, QColor colour) {
        int count = 0;
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x <= caption.right(); ++x)
                count += image.pixelColor(x, y) == colour;
        return count;
    };
    const QColor red(255, 0, 0);
    const QColor pale(253, 131, 113);

    QImage image = screenshot(menuWindow_, "menu-at-rest");
    QVERIFY(countColour(image, red) > 20);
    QCOMPARE(countColour(image, pale), 0);

    xdotool({"mousemove", "--window", menuWindow_.id, QString::number(guessCaption.x()),
             QString::number(guessCaption.y())});
    QTRY_VERIFY_WITH_TIMEOUT(countColour(screenshot(menuWindow_, "menu-hover"), pale) > 20,
                             waitLimitMs);
    QCOMPARE(countColour(screenshot(menuWindow_, "menu-hover"), red), 0);

    xdotool({"mousemove", "--window", menuWindow_.id, "5", "5"});
    QTRY_VERIFY_WITH_TIMEOUT(countColour(screenshot(menuWindow_, "menu-left"), red) > 20,
                             waitLimitMs);
}

int main(int argc, char* argv[])
{
    XServer server;
    if (!server.running()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return EXIT_FAILURE;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    TestEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_end_to_end.moc"
