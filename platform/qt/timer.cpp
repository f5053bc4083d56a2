// The timer on Qt, its ticks paced by the screen's frames.
#include "platform/timer.h"

#include "platform/qt/native.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

int frameMs()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal rate = screen ? screen->refreshRate() : 0;
    return rate > 0 ? static_cast<int>(std::ceil(1000 / rate)) : 17;
}

} // namespace

Timer::Timer(Form&, std::string name, int intervalMs)
    : Component(std::move(name)), native_(std::make_unique<Native>())
{
    native_->timer.setTimerType(Qt::PreciseTimer);
    native_->timer.setInterval(std::max(intervalMs, frameMs()));
    QObject::connect(&native_->timer, &QTimer::timeout, [this] { OnTimer(); });
}

Timer::~Timer() = default;

bool Timer::enabled() const
{
    return native_->timer.isActive();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == native_->timer.isActive())
        return;
    if (enabled)
        native_->timer.start();
    else
        native_->timer.stop();
}

int Timer::deliveredIntervalMs() const
{
    return native_->timer.interval();
}

} // namespace platform
