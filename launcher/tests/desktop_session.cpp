// The test desktop of the end-to-end test and the tools that drive its windows.
#include "launcher/tests/desktop_session.h"

#include "launcher/tests/form_layout.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QRasterWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/types.h>

namespace endtoend {

// Polls `done` first, so a condition that already holds returns true at once; otherwise each round
// runs pending events for up to 20 ms and sleeps 20 ms, so the condition is tested roughly every
// 40 ms. The deadline is tested only after `done` fails, so the last test can come just past the
// deadline but never after it has expired.
bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

// The same 20 ms event-and-sleep rounds as waitUntil, but with no condition to stop early: it
// always runs until the period is over, keeping windows and events served meanwhile.
void observe(int periodMs)
{
    const QDeadlineTimer deadline(periodMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
}

XServer::XServer()
{
    // With -displayfd 1, Xvfb chooses a free display and writes its number on standard output,
    // ended by a newline.
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                           QStringLiteral("-screen"), QStringLiteral("0"),
                                           QStringLiteral("1024x768x24"),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray display;
    // The number can come in more than one read, so output is gathered until a newline arrives or
    // a read waits out the limit.
    while (!display.contains('\n') && server_.waitForReadyRead(waitLimitMs))
        display += server_.readAllStandardOutput();
    // Set in this process's environment, so the test's own connection and every program started
    // later inherit the display, e.g. ":99" after reading "99\n".
    qputenv("DISPLAY", ":" + display.trimmed());
}

XServer::~XServer()
{
    // Asks the server to end, then waits up to the limit for it to go.
    server_.terminate();
    server_.waitForFinished(waitLimitMs);
}

WaylandCompositor::WaylandCompositor()
{
    // The temporary folder stands in for XDG_RUNTIME_DIR, where weston puts its socket, so no real
    // session's runtime folder is touched.
    REQUIRE(runtimeDirectory_.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtimeDirectory_.path());
    compositor_.setProcessEnvironment(environment);
    // Weston's output is thrown away; only its socket matters to the test.
    compositor_.setStandardOutputFile(QProcess::nullDevice());
    compositor_.setStandardErrorFile(QProcess::nullDevice());
    compositor_.start(QStringLiteral("weston"), {"--backend=headless-backend.so", "--no-config",
                                                 "--socket=wayland-test"});
    REQUIRE(compositor_.waitForStarted(waitLimitMs));
    // waitForStarted only says the process exists; clients can connect only once the socket file
    // has appeared in the runtime folder.
    REQUIRE_MESSAGE(waitUntil([this] { return QFile::exists(runtimeDirectory_.filePath("wayland-test")); }),
                    "weston made no socket");
}

WaylandCompositor::~WaylandCompositor()
{
    compositor_.terminate();
    compositor_.waitForFinished(waitLimitMs);
}

void WaylandCompositor::addTo(QProcessEnvironment& environment) const
{
    // The same runtime folder and socket name the compositor was started with, so a client looks
    // for the socket where weston made it.
    environment.insert("XDG_RUNTIME_DIR", runtimeDirectory_.path());
    environment.insert("WAYLAND_DISPLAY", "wayland-test");
}

QString run(const QString& program, const QStringList& arguments)
{
    // Standard error is not read: only standard output becomes the result.
    QProcess tool;
    tool.start(program, arguments);
    // A tool that outlives the limit is killed and reaped; whatever it printed before that is
    // still returned, trimmed.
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

QMap<QString, QList<qulonglong>> xprop(const QStringList& target, const QStringList& names)
{
    // The hexadecimal form comes first in the alternation, so "0x4a" is read as one number and not
    // as "0" followed by text; base 0 below then turns it into 74.
    static const QRegularExpression number(QStringLiteral("0x[0-9a-fA-F]+|\\d+"));
    static const QRegularExpression nameEnd(QStringLiteral("[:= ]"));
    QMap<QString, QList<qulonglong>> values;
    const QStringList lines =
        run(QStringLiteral("xprop"), QStringList{"-notype"} + target + names).split(u'\n');
    for (const QString& line : lines) {
        // The property's name ends at the first ':', '=' or space: "_NET_FRAME_EXTENTS = 1, 1, 20,
        // 4" gives the name and the numbers 1, 1, 20 and 4. Lines with no such mark, or starting
        // with one, are skipped.
        const qsizetype end = line.indexOf(nameEnd);
        if (end <= 0 || line.contains(QStringLiteral("not found")))
            continue;
        // The map entry is made even when the line holds no number, so a present property with no
        // numbers maps to an empty list.
        QList<qulonglong>& numbers = values[line.left(end)];
        for (const QRegularExpressionMatch& match : number.globalMatch(line.mid(end)))
            numbers.append(match.captured().toULongLong(nullptr, 0));
    }
    return values;
}

QList<qulonglong> rootProperty(const QString& name)
{
    // An absent property yields an empty list through QMap::value.
    return xprop({"-root"}, {name}).value(name);
}

namespace {

Window described(const QString& id, const QMap<QString, QList<qulonglong>>& properties)
{
    Window window;
    window.id = id;
    // A window without _NET_WM_PID gets pid 0, which visibleWindows treats as no program's window.
    window.pid = qint64(properties.value("_NET_WM_PID").value(0));
    const QList<qulonglong> extents = properties.value("_NET_FRAME_EXTENTS");
    // The property holds left, right, top, bottom, while QMargins takes left, top, right, bottom,
    // hence the order 0, 2, 1, 3: "1, 1, 20, 4" becomes left 1, top 20, right 1, bottom 4. Any
    // other count leaves the margins null, which centringFault reports as a fault.
    if (extents.size() == 4)
        window.extents = QMargins(int(extents[0]), int(extents[2]), int(extents[1]),
                                  int(extents[3]));
    if (!properties.value("WM_TRANSIENT_FOR").isEmpty())
        window.transientFor = QString::number(properties.value("WM_TRANSIENT_FOR").first());
    QMap<QString, int> geometry;
    for (const QString& line : run("xwininfo", {"-id", id}).split(u'\n')) {
        // xwininfo prints lines such as "  Absolute upper-left X:  100"; the text after the last
        // colon becomes the value, and a key that is not found below reads as 0.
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

QMap<QString, QList<qulonglong>> windowProperties(const QString& id)
{
    // All three properties that `described` reads, fetched with one xprop run.
    return xprop({"-id", id}, {"_NET_WM_PID", "_NET_FRAME_EXTENTS", "WM_TRANSIENT_FOR"});
}

} // namespace

Window describe(const QString& id)
{
    return described(id, windowProperties(id));
}

QList<Window> visibleWindows()
{
    QList<Window> windows;
    // _NET_CLIENT_LIST on the root holds the windows the window manager manages; unmanaged windows
    // such as drop-down menus are never in it.
    for (qulonglong number : rootProperty("_NET_CLIENT_LIST")) {
        const QString id = QString::number(number);
        const auto properties = windowProperties(id);
        // Windows without a pid are skipped too, along with those of the test's own process, such
        // as the panel and the reference window.
        const qint64 pid = qint64(properties.value("_NET_WM_PID").value(0));
        // The test's own panel is no program's window.
        if (pid != 0 && pid != QCoreApplication::applicationPid())
            windows.append(described(id, properties));
    }
    return windows;
}

int windowsOf(qint64 pid)
{
    const QList<Window> windows = visibleWindows();
    // Counts over the managed windows only, so a program's open drop-down menus add nothing.
    return int(std::count_if(windows.cbegin(), windows.cend(),
                             [pid](const Window& w) { return w.pid == pid; }));
}

QString activeWindow()
{
    const QList<qulonglong> active = rootProperty("_NET_ACTIVE_WINDOW");
    // An empty string when the root has no active window; otherwise the id in decimal, like
    // Window::id.
    return active.isEmpty() ? QString() : QString::number(active.first());
}

QStringList atomNames(const QString& windowId, const QString& property)
{
    const QString line = run(QStringLiteral("xprop"), {"-notype", "-id", windowId, property});
    const qsizetype equals = line.indexOf(u'=');
    // A missing property prints no '=', which gives an empty list.
    if (equals < 0)
        return {};
    // Everything after the first '=' is split at commas, each name trimmed of the spaces xprop
    // puts after them.
    QStringList names = line.mid(equals + 1).split(u',');
    for (QString& name : names)
        name = name.trimmed();
    return names;
}

QRect workArea()
{
    const QList<qulonglong> area = rootProperty("_NET_WORKAREA");
    // Only the first four numbers are used, the first desktop's x, y, width and height; fewer than
    // four give an empty rectangle.
    return area.size() < 4 ? QRect()
                           : QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}

QRect screenGeometry()
{
    return QGuiApplication::primaryScreen()->geometry();
}

QString centringFault(const Window& window)
{
    const QRect area = workArea();
    const QRect frame = window.frame();
    // The centre is worked in doubles so half pixels count: in a work area of 1024x568 at 0,0, a
    // frame 400x300 belongs at 312,134; one standing at 313,134 is off by 1, 0, within the
    // tolerance.
    const double dx = frame.x() - (area.x() + (area.width() - frame.width()) / 2.0);
    const double dy = frame.y() - (area.y() + (area.height() - frame.height()) / 2.0);
    // A window with no frame extents yet is not yet framed by the window manager, so it counts as
    // a fault even if it happens to sit in the middle.
    if (!window.extents.isNull() && std::abs(dx) <= centringTolerancePx
        && std::abs(dy) <= centringTolerancePx)
        return {};
    return QStringLiteral("frame %1,%2 %3x%4 (client %5,%6, extents %7 %8 %9 %10) in work area "
                          "%11,%12 %13x%14: off the centre by %15, %16 px")
        .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
        .arg(window.client.x()).arg(window.client.y())
        .arg(window.extents.left()).arg(window.extents.right()).arg(window.extents.top())
        .arg(window.extents.bottom()).arg(area.x()).arg(area.y()).arg(area.width())
        .arg(area.height()).arg(dx).arg(dy);
}

QStringList openMenus(const Window& form)
{
    // xdotool lists every mapped window of the process; the ones missing from the managed list are
    // its unmanaged pop-ups, the drop-down menus.
    const QStringList mapped =
        xdotool({"search", "--onlyvisible", "--pid", QString::number(form.pid)})
            .split(u'\n', Qt::SkipEmptyParts);
    const QList<qulonglong> managed = rootProperty("_NET_CLIENT_LIST");
    QStringList menus;
    for (const QString& id : mapped)
        if (!managed.contains(id.toULongLong()))
            menus.append(id);
    // Sorted so that comparing two lists, as menuKey does, does not depend on the order xdotool
    // printed them in.
    menus.sort();
    return menus;
}

bool hasErrorIcon(const QImage& image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // A pixel counts when strongly red and weak in green and blue; the comparison adds 1
            // or 0.
            red += colour.red() > 160 && colour.green() < 90 && colour.blue() < 90;
        }
    // More than 50 such pixels are taken as the error sign.
    return red > 50;
}

int pixelsOf(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    // The area is first clipped to the image, so any part outside it adds nothing; QRect's right
    // and bottom are inclusive, hence the <= loops.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

QString currentDirectoryOf(qint64 pid)
{
    // Resolves the process's cwd link; the result is empty when the process is gone or its link
    // cannot be read.
    return QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).canonicalFilePath();
}

bool alive(qint64 pid)
{
    // Signal 0 sends nothing and only tests for the process; a process this one may not signal
    // also reads as not alive.
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
}

QList<qint64> processesFrom(const QString& folder)
{
    QList<qint64> pids;
    // Both sides are resolved canonically, so a symbolic link in the temporary path cannot make
    // them differ, and the trailing slash keeps a folder "/x/a" from matching a program under
    // "/x/ab".
    const QString root = QDir(folder).canonicalPath() + u'/';
    // Every numeric entry of /proc is a process; an exe link that cannot be resolved gives an
    // empty path, which never matches.
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (isPid && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath()
                         .startsWith(root))
            pids.append(pid);
    }
    return pids;
}

namespace {

QDir artifacts()
{
    // ARTIFACTS_DIR comes from the build; the Desktop makes this folder before any screenshot is
    // saved.
    return QDir(QStringLiteral(ARTIFACTS_DIR));
}

} // namespace

QImage screenshotOf(const QString& windowId)
{
    // Grabs only the window's own contents, without the frame; the decimal id is turned back into
    // the native window id.
    return QGuiApplication::primaryScreen()->grabWindow(windowId.toULongLong()).toImage();
}

QImage screenshot(const Window& window, const QString& name)
{
    const QImage image = screenshotOf(window.id);
    // The image is returned whether or not saving it as NAME.png succeeded.
    image.save(artifacts().filePath(name + ".png"));
    return image;
}

QImage frameScreenshot(const Window& window, const QString& name)
{
    const QRect frame = window.frame();
    // Window 0 grabs from the whole screen, so the frame's rectangle includes the window manager's
    // decoration and anything lying on top of it.
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                             .toImage();
    image.save(artifacts().filePath(name + ".png"));
    return image;
}

namespace {

// The bar's rows inside the frame's top border and above the client area, one column of them.
QList<QRgb> titleBarColumn(const QImage& frame, const QMargins& extents, int x)
{
    QList<QRgb> column;
    // Rows 1 to top - 2 of the frame: the border's first and last rows are left out, so with a top
    // extent of 20 a column holds 18 pixels.
    for (int y = 1; y < extents.top() - 1; ++y)
        column.append(frame.pixel(x, y));
    return column;
}

} // namespace

QList<TitleBarMark> titleBarMarks(const QImage& frame, const QMargins& extents)
{
    const int left = extents.left();
    const int right = frame.width() - extents.right();
    QList<QList<QRgb>> columns;
    // Columns run from the left border's end to the right border's start, in frame coordinates.
    for (int x = left; x < right; ++x)
        columns.append(titleBarColumn(frame, extents, x));
    // Text and boxes take fewer columns than the empty bar between them.
    QList<QRgb> background;
    qsizetype most = 0;
    // The most frequent column is the bar's background; with a tie, the strict comparison keeps
    // the first one found.
    for (const QList<QRgb>& column : columns) {
        const qsizetype count = columns.count(column);
        if (count > most) {
            most = count;
            background = column;
        }
    }
    QList<TitleBarMark> marks;
    for (int x = 0; x < columns.size();) {
        if (columns[x] == background) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < columns.size() && columns[x] != background)
            ++x;
        // A run that starts at the bar's first column or runs to its last is the frame's bevel and
        // is dropped; a kept run from index 10 to 29 with left 1 becomes the mark at 11, width 20.
        if (start > 0 && x < columns.size())
            marks.append({left + start, x - start});
    }
    return marks;
}

QImage markImage(const QImage& frame, const QMargins& extents, const TitleBarMark& mark)
{
    // Starts at row 0, so the mark's image spans the whole top border, including the rows
    // titleBarColumn leaves out.
    return frame.copy(mark.left, 0, mark.width, extents.top());
}

QImage referenceFrame(QMargins& extents)
{
    QRasterWindow reference;
    // The title is a single space rather than empty.
    reference.setTitle(QStringLiteral(" "));
    reference.resize(400, 100);
    reference.show();
    reference.requestActivate();
    const QString id = QString::number(reference.winId());
    Window described;
    // The frame is read only once the window is active and the window manager has given it a top
    // border, so the bar is drawn as for an active, framed window.
    REQUIRE(waitUntil([&] {
        described = describe(id);
        return activeWindow() == id && described.extents.top() > 0;
    }));
    // The extents go back through the parameter for titleBarMarks and markImage; the window itself
    // closes on return, after its screenshot is taken.
    extents = described.extents;
    return frameScreenshot(described, "reference-title-bar");
}

// ---- The shared desktop

namespace {

// A panel as a desktop has one: a dock along the bottom edge that reserves its height, so
// that the work area the programs centre in is not the whole screen.
class Panel : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override
    {
        // The whole window in one colour.
        QPainter(this).fillRect(QRect(QPoint(), size()), QColor(40, 40, 64));
    }
};

std::unique_ptr<Desktop>& theDesktop()
{
    // The one desktop, kept here so that get() and end() share it; if end() is never called it
    // goes when the program exits.
    static std::unique_ptr<Desktop> desktop;
    return desktop;
}

} // namespace

Desktop& Desktop::get()
{
    // After one failed attempt, later callers fail at once with this message instead of installing
    // and starting everything again.
    static bool tried = false;
    if (!theDesktop()) {
        REQUIRE_MESSAGE(!tried, "the test desktop could not be set up");
        tried = true;
        // If the constructor fails, the pointer stays empty and `tried` stays set.
        theDesktop().reset(new Desktop());
    }
    return *theDesktop();
}

void Desktop::end()
{
    // Runs the destructor now, so the panel and window manager end before the application object
    // does.
    theDesktop().reset();
}

Desktop::Desktop()
{
    // The tools used throughout, xprop, xdotool, xwininfo and window grabs by X id, need the X
    // platform.
    REQUIRE(QGuiApplication::platformName() == "xcb");
    REQUIRE(artifacts().mkpath("."));
    // The order matters: the panel needs a running window manager to reserve its strip, and the
    // window manager is checked to reserve nothing before the panel shows.
    install();
    startWindowManager();
    showPanel();
}

Desktop::~Desktop()
{
    // The panel goes first, then the window manager; the temporary folders are removed after this
    // body, when the members are destroyed.
    panel_.reset();
    windowManager_.terminate();
    windowManager_.waitForFinished(waitLimitMs);
}

void Desktop::install()
{
    QProcess install;
    // Installs the build into the temporary folder, giving the test a game folder laid out as
    // installed.
    install.start(QStringLiteral(CMAKE_COMMAND),
                  {"--install", QStringLiteral(BUILD_DIR), "--prefix", folder_.path()});
    REQUIRE(install.waitForFinished(60000));
    REQUIRE(install.exitCode() == 0);
    // Each listed file must exist in the installed folder; a missing one is named in the failure.
    // The names are turned from UTF-8 into QString.
    for (const char* file :
         {"launcher", "Числа.jpg", "Data/Zazavado", "Data/Тайномер", "Data/Числа.jpg"})
        REQUIRE_MESSAGE(QFile::exists(folder_.filePath(QString::fromUtf8(file))), file);
}

// A real window manager, with its stock settings rather than the user's: it frames, places
// and activates the windows as a desktop does.
void Desktop::startWindowManager()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fresh, empty home and configuration folder, so openbox finds no user settings.
    environment.insert("HOME", windowManagerHome_.path());
    environment.insert("XDG_CONFIG_HOME", windowManagerHome_.filePath("config"));
    windowManager_.setProcessEnvironment(environment);
    windowManager_.start(QStringLiteral("openbox"), {"--sm-disable"});
    REQUIRE(windowManager_.waitForStarted(waitLimitMs));
    // The window manager sets _NET_SUPPORTING_WM_CHECK on the root once it runs, so its absence
    // means it has not taken over yet.
    REQUIRE(waitUntil([] { return !rootProperty("_NET_SUPPORTING_WM_CHECK").isEmpty(); }));
    // A work area equal to the screen means nothing is reserved yet, so the panel's check later
    // measures the panel alone.
    REQUIRE(waitUntil([] { return workArea() == screenGeometry(); }));
}

void Desktop::showPanel()
{
    const QRect screen = screenGeometry();
    panel_ = std::make_unique<Panel>();
    // Frameless and never taking focus, so the panel never becomes the active window that cases
    // wait for.
    panel_->setFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    // Along the bottom edge: on a 1024x768 screen, bottom is 767 and the panel covers 0,568
    // 1024x200.
    panel_->setGeometry(screen.x(), screen.bottom() + 1 - panelHeight, screen.width(),
                        panelHeight);
    // The window type must stand before the window is mapped: the window manager reads it
    // once, when it takes the window on.
    panel_->create();
    // Makes sure the server has the window before xprop, another client, sets properties on its
    // id.
    QGuiApplication::sync();
    const QString id = QString::number(panel_->winId());
    const auto set = [&id](const char* name, const char* format, const QString& value) {
        run("xprop", {"-id", id, "-f", name, format, "-set", name, value});
    };
    set("_NET_WM_WINDOW_TYPE", "32a", "_NET_WM_WINDOW_TYPE_DOCK");
    // Left, right, top and bottom; then where each strip starts and ends along its edge.
    set("_NET_WM_STRUT", "32c", QStringLiteral("0, 0, 0, %1").arg(panelHeight));
    set("_NET_WM_STRUT_PARTIAL", "32c",
        QStringLiteral("0, 0, 0, %1, 0, 0, 0, 0, 0, 0, %2, %3")
            .arg(panelHeight).arg(screen.left()).arg(screen.right()));
    panel_->show();
    // The screen less the panel's strip, e.g. 1024x568 at 0,0.
    const QRect expected = screen.adjusted(0, 0, 0, -panelHeight);
    const bool reserved = waitUntil([&] { return workArea() == expected; });
    REQUIRE_MESSAGE(reserved, "the work area is " << doctest::toString(workArea())
                                                  << ", not " << doctest::toString(expected));
}

// ---- One case

GameFolderCase::GameFolderCase() : desktop_(Desktop::get())
{
    // Desktop::get has run in the initializer, so the first case installs the folder and starts
    // the window manager before this body.
    REQUIRE(currentDirectory_.isValid());
    // A symbolic link to the installed Data folder, while the picture is copied so that
    // removePicture deletes the case's copy only.
    REQUIRE(QFile::link(folder() + "/Data", currentDirectory_.filePath("Data")));
    REQUIRE(QFile::copy(folder() + "/Числа.jpg", currentDirectory_.filePath("Числа.jpg")));
}

// Every program of the folder still running is ended, a game started by mistake too.
GameFolderCase::~GameFolderCase()
{
    // The menu is killed and reaped first, then every program still running from the folder, and
    // any pid the case recorded.
    menu_.kill();
    menu_.waitForFinished(waitLimitMs);
    for (qint64 pid : processesFrom(folder()) + started_)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    // CHECK records a failure and carries on, so the rest of the cleanup still runs.
    CHECK(waitUntil([this] { return processesFrom(folder()).isEmpty(); }));
    CHECK(waitUntil([] { return visibleWindows().isEmpty(); }));
    // The test's own X server has no resources of its own to keep.
    if (screenScale_ != 1)
        run(QStringLiteral("xprop"), {"-root", "-remove", "RESOURCE_MANAGER"});
}

void GameFolderCase::setScreenPixelsPerInch(int pixelsPerInch)
{
    // Set first, so that the case's end takes the resources away again whatever fails here.
    screenScale_ = pixelsPerInch / 96.0;
    // An 8-bit string on the root, as the X resources are kept; a tab parts the name from the
    // value.
    run(QStringLiteral("xprop"), {"-root", "-format", "RESOURCE_MANAGER", "8s", "-set",
                                  "RESOURCE_MANAGER",
                                  "Xft.dpi:\t" + QString::number(pixelsPerInch) + "\n"});
    // xprop prints the tab as the two characters "\t", hence the escaped backslash in the text
    // sought.
    REQUIRE(run(QStringLiteral("xprop"), {"-root", "RESOURCE_MANAGER"})
                .contains("Xft.dpi:\\t" + QString::number(pixelsPerInch)));
}

QSize GameFolderCase::onScreen(QSize size) const
{
    // Each side is scaled and rounded: 300x200 at 1.5 gives 450x300.
    return size * screenScale_;
}

QRect GameFolderCase::onScreen(const QRect& rect) const
{
    // The corner is scaled through floating point and rounded; the size is scaled on its own, as
    // above.
    return {(rect.topLeft().toPointF() * screenScale_).toPoint(), onScreen(rect.size())};
}

void GameFolderCase::removePicture()
{
    REQUIRE(QFile::remove(currentDirectory_.filePath("Числа.jpg")));
}

void GameFolderCase::startMenu()
{
    // The menu runs from the case's own directory, which holds Data and the picture but not the
    // program file.
    menu_.setWorkingDirectory(currentDirectory_.path());
    menu_.start(folder() + "/launcher", {});
    REQUIRE(menu_.waitForStarted(waitLimitMs));
    // menu_.processId() is read inside the predicate; if no window comes, the result has pid 0 and
    // the next line fails.
    menuWindow_ = waitForWindow([this](const Window& w) { return w.pid == menu_.processId(); });
    REQUIRE_MESSAGE(menuWindow_.pid, "the menu showed no window");
    CHECK(menuWindow_.size == onScreen(formLayouts().menu.client));
    CHECK(menuWindow_.name.trimmed().isEmpty());
    waitUntilActive(menuWindow_);
    // The pointer starts outside every caption, wherever an earlier case left it; a caption
    // the menu came up under shows lit until the menu has seen the pointer go.
    xdotool({"mousemove", "--window", menuWindow_.id, "5", "5"});
    const MenuLayout& menu = formLayouts().menu;
    // Takes window screenshots until no caption shows a single pixel of the lit colour.
    const bool resting = waitUntil([&] {
        const QImage shown = screenshotOf(menuWindow_.id);
        for (const QRect& caption : {menu.puzzleCaption, menu.guessCaption, menu.otherCaption})
            if (pixelsOf(shown, onScreen(caption), menu.litCaptionColour) > 0)
                return false;
        return true;
    });
    REQUIRE_MESSAGE(resting, "a caption stayed lit with the pointer away");
}

qint64 GameFolderCase::startInstalled(const QString& file, const QStringList& arguments,
                                      const QProcessEnvironment& environment,
                                      const QString& errorFile)
{
    QProcess process;
    // The program is taken from the installed folder, while it runs in the case's own directory.
    process.setProgram(folder() + "/" + file);
    process.setArguments(arguments);
    process.setWorkingDirectory(currentDirectory_.path());
    process.setProcessEnvironment(environment);
    if (!errorFile.isEmpty())
        process.setStandardErrorFile(errorFile);
    qint64 pid = 0;
    // Started detached, so it outlives this QProcess; its pid is recorded for the case's end to
    // kill, and stays 0 when it did not start.
    if (process.startDetached(&pid))
        started_.append(pid);
    return pid;
}

Window GameFolderCase::startGame(const QString& file)
{
    const qint64 pid = startInstalled(file);
    REQUIRE(pid);
    const Window shown = waitForWindow([&](const Window& w) { return w.pid == pid; });
    REQUIRE_MESSAGE(shown.pid, "no window appeared");
    // waitUntilCentred gives the last description even if time ran out.
    const Window form = waitUntilCentred(shown);
    waitUntilActive(form);
    return form;
}

void GameFolderCase::clickCaption(const QRect& caption, int button)
{
    const MenuLayout& menu = formLayouts().menu;
    // The caption's centre is taken relative to the menu window; the rectangle is used as given,
    // without onScreen scaling.
    xdotool({"mousemove", "--window", menuWindow_.id, QString::number(caption.center().x()),
             QString::number(caption.center().y())});
    // The press lands on a caption that has seen the pointer come in.
    const bool lit = waitUntil([&] {
        // More than 20 lit pixels in the caption count as lit.
        return pixelsOf(screenshotOf(menuWindow_.id), caption, menu.litCaptionColour) > 20;
    });
    REQUIRE_MESSAGE(lit, "the caption did not light up under the pointer");
    // The click lands where the pointer already is.
    xdotool({"click", QString::number(button)});
}

void GameFolderCase::openFirstMenu(const Window& form, QPoint entry)
{
    // None may be open before, so a count of one afterwards shows that this click opened it.
    REQUIRE(openMenus(form).isEmpty());
    xdotool({"mousemove", "--window", form.id, QString::number(entry.x()),
             QString::number(entry.y())});
    xdotool({"click", "1"});
    REQUIRE_MESSAGE(waitUntil([&] { return openMenus(form).size() == 1; }),
                    "the click opened no menu");
}

namespace {

QList<QImage> imagesOf(const QStringList& menus)
{
    QList<QImage> images;
    for (const QString& menu : menus)
        images.append(screenshotOf(menu));
    return images;
}

// A menu that has been drawn, not one only just mapped.
bool drawn(const QImage& image)
{
    // A window only just mapped can be one flat colour; any pixel that differs from the top-left
    // one counts as drawn.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

} // namespace

void GameFolderCase::menuKey(const Window& form, const QString& key, MenuStep step)
{
    const QStringList before = openMenus(form);
    REQUIRE(!before.isEmpty());
    // All open menus must be drawn first, so the images compared for MenuStep::Moves show real
    // contents rather than a blank.
    REQUIRE(waitUntil([&] {
        const QList<QImage> images = imagesOf(before);
        return std::all_of(images.cbegin(), images.cend(), drawn);
    }));
    const QList<QImage> imagesBefore = imagesOf(before);
    xdotool({"key", key});
    const auto done = [&] {
        const QStringList now = openMenus(form);
        switch (step) {
        // Opens: one more menu is open. ClosesAll: none is. Switches: as many, but other windows.
        // Moves: the same windows, their pictures changed.
        case MenuStep::Opens:
            return now.size() == before.size() + 1;
        case MenuStep::ClosesAll:
            return now.isEmpty();
        case MenuStep::Switches:
            return now.size() == before.size() && now != before;
        case MenuStep::Moves:
            return now == before && imagesOf(now) != imagesBefore;
        }
        return false;
    };
    REQUIRE_MESSAGE(waitUntil(done), "the menus did not follow " << key.toStdString());
}

void GameFolderCase::type(const QStringList& keys)
{
    // One xdotool run per key, in the order given.
    for (const QString& key : keys)
        xdotool({"key", key});
}

Window GameFolderCase::waitForWindow(const std::function<bool(const Window&)>& wanted)
{
    Window found;
    // The first matching window in the managed list's order; when none comes in time, the result
    // is a default Window with pid 0 and an empty id.
    waitUntil([&] {
        for (const Window& window : visibleWindows())
            if (wanted(window)) {
                found = window;
                return true;
            }
        return false;
    });
    return found;
}

Window GameFolderCase::waitForGameWindow(const std::function<bool(const Window&)>& wanted)
{
    const Window window = waitForWindow([&](const Window& w) {
        return w.pid != menu_.processId() && wanted(w);
    });
    // Recorded once, so the case's end also kills that process.
    if (window.pid && !started_.contains(window.pid))
        started_.append(window.pid);
    return window;
}

Window GameFolderCase::waitForBoxOf(const Window& owner)
{
    // Any other managed window of the owner's process.
    return waitForWindow(
        [&](const Window& w) { return w.pid == owner.pid && w.id != owner.id; });
}

Window GameFolderCase::waitUntilCentred(const Window& window)
{
    Window now = window;
    // Each round describes the window afresh, and `now` keeps the last one even if the wait ran
    // out; callers that care test centringFault again.
    waitUntil([&] { return centringFault(now = describe(window.id)).isEmpty(); });
    return now;
}

void GameFolderCase::waitUntilActive(const Window& window)
{
    const bool active = waitUntil([&] { return activeWindow() == window.id; });
    REQUIRE_MESSAGE(active, "the window " << window.id.toStdString() << " is not active, "
                                          << activeWindow().toStdString() << " is");
}

void GameFolderCase::checkBox(const Window& owner, const Window& box, const QString& name)
{
    REQUIRE_MESSAGE(!box.id.isEmpty(), "no box appeared");
    const Window placed = waitUntilCentred(box);
    // Tested again here because waitUntilCentred does not fail when time runs out.
    CHECK_MESSAGE(centringFault(placed).isEmpty(), centringFault(placed).toStdString());
    // Both ids are decimal strings, so they compare directly.
    CHECK(placed.transientFor == owner.id);
    waitUntilActive(box);
    frameScreenshot(placed, name);
}

void GameFolderCase::closeBox(const Window& box)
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
    // The box counts as closed once the window manager no longer manages its window.
    REQUIRE_MESSAGE(waitUntil([&] { return !boxShown(); }), "the box did not close");
}

QString GameFolderCase::copiedBy(const QStringList& keys)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString nothing = QStringLiteral("(nothing copied)");
    // A known text placed first; a change from it shows that the keys copied something.
    clipboard->setText(nothing);
    // The server has made the test the clipboard's owner before any key can copy.
    QGuiApplication::sync();
    type(keys);
    // When nothing is copied, this waits the full limit; copying the very sentinel text also reads
    // as nothing copied.
    waitUntil([&] { return clipboard->text() != nothing; });
    const QString copied = clipboard->text();
    return copied == nothing ? QString() : copied;
}

} // namespace endtoend
