// Centring a window's frame in the work area when it first shows.
#include "native.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace platform::qt {
namespace {

// A window manager tells the frame's size only after the window is mapped; until then Qt
// knows the client area alone. The placement is checked again for a short while, and
// redone when the frame has grown, until the window manager has spoken or someone moved it.
constexpr int settleChecks = 40;
constexpr int settleCheckMs = 15;

class FrameCentring : public QObject {
public:
    explicit FrameCentring(QWidget* window) : QObject(window), window_(window)
    {
        centre();
        connect(&checks_, &QTimer::timeout, this, &FrameCentring::check);
        checks_.start(settleCheckMs);
    }

private:
    void centre()
    {
        const QScreen* screen = window_->screen() ? window_->screen()
                                                  : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QSize frame = window_->frameGeometry().size();
        placedAt_ = QPoint(area.x() + (area.width() - frame.width()) / 2,
                           area.y() + (area.height() - frame.height()) / 2);
        placedFrame_ = frame;
        window_->move(placedAt_);
    }

    void check()
    {
        const bool movedByOthers = window_->frameGeometry().topLeft() != placedAt_
                                   && window_->frameGeometry().size() == placedFrame_;
        if (movedByOthers || ++checksDone_ >= settleChecks) {
            checks_.stop();
            return;
        }
        if (window_->frameGeometry().size() != placedFrame_)
            centre();
    }

    QWidget* window_;
    QTimer checks_;
    QPoint placedAt_;
    QSize placedFrame_;
    int checksDone_ = 0;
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
