// The desktop of the end-to-end test: its own X server, openbox, a panel, the installed game folder, and the tools that drive and look at the windows there.
#pragma once

#include <QDir>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <doctest/doctest.h>

#include <functional>
#include <memory>

class QWindow;

namespace endtoend {

// A program shows its window here in well under a second; a wait that runs out is a fault.
// The limit only keeps a fault from hanging the test, so it leaves room for a busy machine,
// where a start took more than five seconds.
constexpr int waitLimitMs = 30000;
// How long the test watches for what must not happen: a window moving away from where it was
// put, a game started by a click that starts none, a second window, a game that ends.
constexpr int observationMs = 1000;
constexpr double centringTolerancePx = 2;
// What the test desktop's panel reserves at the bottom of the screen.
constexpr int panelHeight = 200;

// Runs the event loop until `done` holds, at most `timeoutMs`; false when it never held.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = waitLimitMs);
// Runs the event loop for the whole of an observation period.
void observe(int periodMs = observationMs);

// An X server of the test's own, on a free display, for as long as the test runs.
class XServer {
public:
    XServer();
    ~XServer();
    bool running() const { return server_.state() == QProcess::Running; }

private:
    QProcess server_;
};

// A Wayland compositor with no screen (weston's headless back end), for as long as the test
// runs: the session's other display, beside the X server.
class WaylandCompositor {
public:
    WaylandCompositor();
    ~WaylandCompositor();
    // What a program of the session finds in its environment: the compositor's socket.
    void addTo(QProcessEnvironment& environment) const;

private:
    QTemporaryDir runtimeDirectory_;
    QProcess compositor_;
};

// Runs a tool to its end, or kills it when it hangs (xdotool --sync waits for ever).
QString run(const QString& program, const QStringList& arguments);
QString xdotool(const QStringList& arguments);
// The numbers in X properties as `xprop -notype` prints them ("NAME = 1, 2" or
// "NAME: window id # 0x4a"); a missing property has none.
QMap<QString, QList<qulonglong>> xprop(const QStringList& target, const QStringList& names);
QList<qulonglong> rootProperty(const QString& name);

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

Window describe(const QString& id);
// The windows the window manager manages, but the test's own.
QList<Window> visibleWindows();
int windowsOf(qint64 pid);
QString activeWindow();
// The names of the atoms in a window's property, such as _NET_WM_ALLOWED_ACTIONS.
QStringList atomNames(const QString& windowId, const QString& property);
QRect workArea();
QRect screenGeometry();
// Empty when the frame stands in the middle of the work area; else what was measured.
QString centringFault(const Window& window);
// The drop-down menus the form's program has open: its mapped windows that the window
// manager does not manage.
QStringList openMenus(const Window& form);
// The red sign of an error box; message boxes show no icon.
bool hasErrorIcon(const QImage& image);
int pixelsOf(const QImage& image, const QRect& area, const QColor& colour);

QString currentDirectoryOf(qint64 pid);
bool alive(qint64 pid);
// Every running process whose program file lies in the folder: the menu and the games.
QList<qint64> processesFrom(const QString& folder);

QImage screenshot(const Window& window, const QString& name);
// The window with the frame the window manager drew around it.
QImage frameScreenshot(const Window& window, const QString& name);
QImage screenshotOf(const QString& windowId);

// What the window manager drew into a title bar, of a frame's screenshot: the runs of
// columns that differ from the bar's own background, left to right, each as its first
// column and its width. The frame's bevel at either end of the bar is none of them.
struct TitleBarMark {
    int left = 0;
    int width = 0;
};
QList<TitleBarMark> titleBarMarks(const QImage& frame, const QMargins& extents);
// A mark's columns of the bar, the bar's whole height.
QImage markImage(const QImage& frame, const QMargins& extents, const TitleBarMark& mark);
// The title bar of a window of the test's own, resizable and of the normal type, shown
// active: the window manager's boxes as it draws them for such a window.
QImage referenceFrame(QMargins& extents);

// What every case shares, made by the first case that runs: the game folder installed once,
// the window manager, and a panel of the test's own that reserves the bottom of the screen,
// so that the work area is not the whole screen.
class Desktop {
public:
    static Desktop& get();
    // Ends the window manager and the panel while the application object still exists.
    static void end();
    ~Desktop();

    QString folder() const { return folder_.path(); }

private:
    Desktop();
    void install();
    void startWindowManager();
    void showPanel();

    QTemporaryDir folder_;
    QTemporaryDir windowManagerHome_;
    QProcess windowManager_;
    std::unique_ptr<QWindow> panel_;
};

// One case: the menu runs from a current directory of its own, which is not the folder of
// its program file: the Data folder and the picture stand there. Whatever the case started is
// ended with it, so that nothing of one case lingers into the next.
class GameFolderCase {
public:
    GameFolderCase();
    ~GameFolderCase();
    GameFolderCase(const GameFolderCase&) = delete;
    GameFolderCase& operator=(const GameFolderCase&) = delete;

protected:
    QString folder() const { return desktop_.folder(); }
    QString currentDirectory() const { return currentDirectory_.path(); }
    void removePicture();
    // The screen's pixels per inch as its X resources tell the programs started after this
    // (Xft.dpi), for the rest of the case; Qt scales their windows by it, from 96.
    void setScreenPixelsPerInch(int pixelsPerInch);
    // A size or a place of the layout, read at 96 pixels per inch, on the screen of the case.
    QSize onScreen(QSize size) const;
    QRect onScreen(const QRect& rect) const;

    // The menu, shown and active, with the pointer outside every caption.
    void startMenu();
    // A program of the folder started in the case's current directory, with the arguments and
    // the environment given (the test's own by default), its standard error into the file
    // given; 0 when it did not start.
    qint64 startInstalled(const QString& file, const QStringList& arguments = {},
                          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                          const QString& errorFile = {});
    // The window of a program started by the test, centred in the work area and active.
    Window startGame(const QString& file);
    // Clicks a caption of the menu once the menu shows it lit under the pointer.
    void clickCaption(const QRect& caption, int button = 1);
    // Opens the menu of the first entry of the form's menu bar with a click.
    void openFirstMenu(const Window& form, QPoint entry);
    // A key for an open drop-down menu, and what it must do to the menus shown: open one
    // more or one fewer, switch to another entry's menu, or move the highlight.
    enum class MenuStep { Opens, ClosesAll, Switches, Moves };
    void menuKey(const Window& form, const QString& key, MenuStep step);
    // Keys as typed.
    void type(const QStringList& keys);
    // A window of another process than the menu's; the case ends that process too.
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

    QProcess menu_;
    Window menuWindow_;

private:
    Desktop& desktop_;
    QTemporaryDir currentDirectory_;
    QList<qint64> started_;
    double screenScale_ = 1;
};

} // namespace endtoend

// How doctest prints the Qt values the cases compare.
namespace doctest {
template <> struct StringMaker<QString> {
    static String convert(const QString& text) { return text.toUtf8().constData(); }
};
template <> struct StringMaker<QStringList> {
    static String convert(const QStringList& texts)
    {
        return ("{" + texts.join(", ") + "}").toUtf8().constData();
    }
};
template <> struct StringMaker<QSize> {
    static String convert(const QSize& size)
    {
        return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toUtf8().constData();
    }
};
template <> struct StringMaker<QRect> {
    static String convert(const QRect& r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
            .toUtf8().constData();
    }
};
template <> struct StringMaker<QList<qint64>> {
    static String convert(const QList<qint64>& numbers)
    {
        QStringList texts;
        for (qint64 number : numbers)
            texts.append(QString::number(number));
        return ("{" + texts.join(", ") + "}").toUtf8().constData();
    }
};
} // namespace doctest
