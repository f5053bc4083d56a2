// Ticks and the screen's refresh rate on Qt.
#include "platform/qt/native.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace platform::backend {
namespace {

// Wraps a QTimer on precise timing; each timeout hands the tick to qt::report, and start and stop
// go straight to the timer.
class Ticker : public NativeTicker {
public:
    explicit Ticker(std::function<void()> tick)
    {
        timer_.setTimerType(Qt::PreciseTimer);
        // The tick is moved into the lambda, so the connection holds the only copy this ticker
        // keeps, for as long as timer_ lives.
        QObject::connect(&timer_, &QTimer::timeout, [tick = std::move(tick)] { qt::report(tick); });
    }
    void start(int intervalMs) override { timer_.start(intervalMs); }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

} // namespace

std::unique_ptr<NativeTicker> createTicker(std::function<void()> tick)
{
    return std::make_unique<Ticker>(std::move(tick));
}

double screenRefreshRate()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 0 when the application has no primary screen.
    return screen ? screen->refreshRate() : 0;
}

} // namespace platform::backend
