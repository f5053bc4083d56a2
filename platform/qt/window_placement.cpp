// Centring a window's frame in the work area when it first shows.
#include "native.h"

#include <QGuiApplication>
#include <QScreen>
#include <QElapsedTimer>
#include <QTimer>

namespace platform::qt {
namespace {

// A window manager tells the frame's size only after the window is mapped; until then Qt
// knows the client area alone. The placement is checked again for a short while, and
// redone when the frame has grown, until someone else moved the window once it has its
// frame. Before that, the window manager's own placement is overruled.
constexpr int settleMs = 1000;
constexpr int settleCheckMs = 15;

class FrameCentring : public QObject {
public:
    explicit FrameCentring(QWidget* window) : QObject(window), window_(window)
    {
        centre();
        connect(&checks_, &QTimer::timeout, this, &FrameCentring::check);
        checks_.start(settleCheckMs);
        settling_.start();
    }

private:
    void centre()
    {
        const QScreen* screen = window_->screen() ? window_->screen()
                                                  : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        placedFrame_ = window_->frameGeometry().size();
        window_->move(area.x() + (area.width() - placedFrame_.width()) / 2,
                      area.y() + (area.height() - placedFrame_.height()) / 2);
        placedClient_ = window_->geometry().topLeft();
    }

    void check()
    {
        const bool frameGrew = window_->frameGeometry().size() != placedFrame_;
        const bool framed = window_->frameGeometry().size() != window_->size();
        const bool movedByOthers =
            framed && !frameGrew && window_->geometry().topLeft() != placedClient_;
        if (movedByOthers || settling_.hasExpired(settleMs)) {
            checks_.stop();
            return;
        }
        if (frameGrew || !framed)
            centre();
    }

    QWidget* window_;
    QTimer checks_;
    QElapsedTimer settling_;
    QSize placedFrame_;
    QPoint placedClient_;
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
