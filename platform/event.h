// Events of components: handler slots that run their handler inside the guard.
#pragma once

#include "platform/dialogs.h"

#include <functional>
#include <utility>

namespace platform {

// A handler slot. The back end fires it from its event dispatch; the handler runs inside the
// guard, so a failure it raises is shown in the error box, the rest of the handler is skipped
// and the program goes on. No handler can be bound around the guard.
template <typename... Arguments>
class Event {
public:
    using Handler = std::function<void(Arguments...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Event& operator=(Handler handler)
    {
        handler_ = std::move(handler);
        return *this;
    }

    bool bound() const { return static_cast<bool>(handler_); }

    void operator()(Arguments... arguments) const noexcept
    {
        if (!handler_)
            return;
        try {
            handler_(arguments...);
        } catch (...) {
            showCurrentFailure();
        }
    }

private:
    Handler handler_;
};

} // namespace platform
