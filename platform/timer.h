// A timer that calls its handler on the user-interface thread.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

#include <memory>

namespace platform {

class Timer : public Component {
public:
    struct Native;

    Timer(Form& owner, std::string name, int intervalMs);
    ~Timer() override;

    bool enabled() const;
    void setEnabled(bool enabled);

    // The time between ticks as the platform delivers them: the interval asked for, but no
    // shorter than one frame of the screen, so that every tick can be seen.
    int deliveredIntervalMs() const;

    Event<> OnTimer;

private:
    std::unique_ptr<Native> native_;
};

} // namespace platform
