// The timer, its ticks paced by the screen's frames.
#include "platform/timer.h"

#include "platform/backend.h"

#include <algorithm>
#include <cmath>

namespace platform {

int frameMs(double rateHz)
{
    // Rates of 1 Hz or less stand for a rate the hardware does not tell.
    return rateHz > 1 ? static_cast<int>(std::ceil(1000 / rateHz)) : 17;
}

Timer::Timer(Form&, std::string name, int intervalMs)
    : Component(std::move(name)),
      intervalMs_(intervalMs),
      ticker_(backend::createTicker([this] { OnTimer(); }))
{
}

Timer::~Timer() = default;

int Timer::deliveredIntervalMs() const
{
    return std::max(intervalMs_, frameMs(backend::screenRefreshRate()));
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    if (enabled)
        ticker_->start(deliveredIntervalMs());
    else
        ticker_->stop();
    enabled_ = enabled;
}

} // namespace platform
