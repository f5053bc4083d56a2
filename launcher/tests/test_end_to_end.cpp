// The installed game folder tried as a person would, in a real X server: the menu starts the
// games as processes of their own, in its current directory, with real pointer events.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

constexpr int waitLimitMs = 10000;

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

QString xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(waitLimitMs);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

struct Window {
    QString id;
    qint64 pid = 0;
    QString name;
    QSize size;
};

QList<Window> visibleWindows()
{
    QList<Window> windows;
    const QStringList ids = xdotool({"search", "--onlyvisible", "--name", ""}).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        const qint64 pid = xdotool({"getwindowpid", id}).toLongLong();
        if (pid == 0)
            continue;
        const QStringList geometry = xdotool({"getwindowgeometry", "--shell", id}).split(u'\n');
        QSize size;
        for (const QString& line : geometry) {
            if (line.startsWith("WIDTH="))
                size.setWidth(line.mid(6).toInt());
            if (line.startsWith("HEIGHT="))
                size.setHeight(line.mid(7).toInt());
        }
        windows.append({id, pid, xdotool({"getwindowname", id}), size});
    }
    return windows;
}

int windowsOf(qint64 pid)
{
    const QList<Window> windows = visibleWindows();
    return int(std::count_if(windows.cbegin(), windows.cend(),
                             [pid](const Window& w) { return w.pid == pid; }));
}

// Points inside the three captions, in the menu's client area.
const QPoint puzzleCaption(100, 52);
const QPoint guessCaption(90, 100);
const QPoint otherCaption(100, 156);

QString currentDirectoryOf(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).canonicalFilePath();
}

bool alive(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuStartsEachGame_data();
    void menuStartsEachGame();
    void guessWithoutPictureShowsOneErrorBox();
    void missingProgramShowsErrorBoxAndMenuGoesOn();
    void captionTurnsPaleUnderPointer();

private:
    void startMenu();
    void clickCaption(QPoint at);
    // Waits until a window of another process than the menu's shows, and notes its process.
    Window waitForGameWindow(const std::function<bool(const Window&)>& wanted);
    Window waitForWindow(const std::function<bool(const Window&)>& wanted);
    void closeBox(const Window& box);
    QImage screenshot(const Window& window, const QString& name);

    QTemporaryDir folder_;
    std::unique_ptr<QTemporaryDir> currentDirectory_;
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
}

// The menu runs from a current directory of its own, which is not the folder of its program
// file: the Data folder and the picture stand there.
void TestEndToEnd::init()
{
    currentDirectory_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::link(folder_.filePath("Data"), currentDirectory_->filePath("Data")));
    QVERIFY(QFile::copy(folder_.filePath("Числа.jpg"), currentDirectory_->filePath("Числа.jpg")));
}

void TestEndToEnd::cleanup()
{
    for (qint64 pid : std::as_const(started_))
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    started_.clear();
    menu_.kill();
    menu_.waitForFinished(waitLimitMs);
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
    // The pointer starts outside every caption, wherever an earlier test left it.
    xdotool({"mousemove", "--window", menuWindow_.id, "5", "5"});
}

void TestEndToEnd::clickCaption(QPoint at)
{
    xdotool({"mousemove", "--window", menuWindow_.id, QString::number(at.x()),
             QString::number(at.y())});
    QTest::qWait(100);
    xdotool({"click", "1"});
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

QImage TestEndToEnd::screenshot(const Window& window, const QString& name)
{
    const QImage image =
        QGuiApplication::primaryScreen()->grabWindow(window.id.toULongLong()).toImage();
    image.save(artifacts_.filePath(name + ".png"));
    return image;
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
    closeBox(box);

    clickCaption(puzzleCaption);
    const Window game = waitForGameWindow([](const Window& w) { return w.name == "Zazavado"; });
    QVERIFY2(game.pid, "the menu started nothing after the error");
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
