// A timer that calls its handler on the user-interface thread.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

#include <memory>

namespace platform {

class Form;

namespace backend {
class NativeTicker;
} // namespace backend

class Timer : public Component {
public:
    Timer(Form& owner, std::string name, int intervalMs);
    ~Timer() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The time between ticks as the platform delivers them from a start now: the interval
    // asked for, but no shorter than one frame of the screen, so that every tick can be seen.
    // Each start reads it afresh, as a screen's rate may be told only after the timer was made.
    int deliveredIntervalMs() const;

    Event<> OnTimer;

private:
    int intervalMs_;
    bool enabled_ = false;
    std::unique_ptr<backend::NativeTicker> ticker_;
};

// One frame of a screen refreshed `rateHz` times a second, rounded up to whole milliseconds
// so that no two ticks come within one frame; 60 Hz is assumed when the rate is not told.
int frameMs(double rateHz);

} // namespace platform
