// Centring a window's frame in the work area when it first shows.
#include "platform/qt/native.h"

#include <QGuiApplication>
#include <QScreen>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

namespace platform::qt {
namespace {

// A window manager tells the frame's size only after the window is mapped; until then Qt
// knows the client area alone. The placement is checked again until the window has its
// frame and a little longer, and redone whenever the frame has grown; the window manager's
// own placement is overruled until then. Once framed, a move by anyone else ends it. The
// client area is placed from the frame's margins as the window system tells them at that
// moment, so that a frame Qt has not yet taken into account cannot shift it.
constexpr int checkMs = 15;
constexpr int checksOnceFramed = 20;
constexpr int longestWaitForFrameMs = 5000;

class FrameCentring : public QObject {
public:
    explicit FrameCentring(QWidget* window) : QObject(window), window_(window)
    {
        centre();
        connect(&checks_, &QTimer::timeout, this, &FrameCentring::check);
        checks_.start(checkMs);
        waiting_.start();
    }

private:
    // The frame as the window system tells it now. A widget's own frame geometry is
    // refreshed only when the widget moves or resizes, so a frame added around a window
    // that stays in place would go unseen there.
    QMargins frameMargins() const
    {
        const QWindow* handle = window_->windowHandle();
        return handle ? handle->frameMargins() : QMargins();
    }

    void centre()
    {
        const QScreen* screen = window_->screen() ? window_->screen()
                                                  : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QRect client = window_->geometry();
        const QMargins margins = frameMargins();
        const QSize frame = client.size().grownBy(margins);
        const QPoint frameAt(area.x() + (area.width() - frame.width()) / 2,
                             area.y() + (area.height() - frame.height()) / 2);
        placedClient_ = frameAt + QPoint(margins.left(), margins.top());
        placedMargins_ = margins;
        window_->setGeometry(QRect(placedClient_, client.size()));
    }

    void check()
    {
        const QMargins margins = frameMargins();
        const bool framed = !margins.isNull();
        const bool frameGrew = margins != placedMargins_;
        const bool movedByOthers =
            framed && !frameGrew && window_->geometry().topLeft() != placedClient_;
        checksFramed_ += framed ? 1 : 0;
        if (movedByOthers || checksFramed_ > checksOnceFramed
            || waiting_.hasExpired(longestWaitForFrameMs)) {
            checks_.stop();
            return;
        }
        if (frameGrew || !framed)
            centre();
    }

    QWidget* window_;
    QTimer checks_;
    QElapsedTimer waiting_;
    QMargins placedMargins_;
    QPoint placedClient_;
    int checksFramed_ = 0;
};

} // namespace

void centreFrameOnFirstShow(QWidget* window)
{
    if (window->property("frameCentred").toBool())
        return;
    window->setProperty("frameCentred", true);
    new FrameCentring(window);
}

} // namespace platform::qt
