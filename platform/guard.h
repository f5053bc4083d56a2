// The one guard through which every event handler is bound: no failure crosses Qt's event loop.
#pragma once

#include <QObject>

#include <type_traits>
#include <utility>

namespace platform {

// Shows the failure that is being handled in the error box.
void showCurrentFailure() noexcept;

// Wraps a handler so that a failure it raises is shown in the error box; the rest of the
// handler is skipped and the program goes on. A handler that takes no arguments ignores those
// of the signal.
template <typename Handler>
auto guarded(Handler handler)
{
    return [handler = std::move(handler)](auto&&... arguments) {
        try {
            if constexpr (std::is_invocable_v<const Handler&, decltype(arguments)...>)
                handler(std::forward<decltype(arguments)>(arguments)...);
            else
                handler();
        } catch (...) {
            showCurrentFailure();
        }
    };
}

// Binds a handler to a signal of sender, through the guard, for as long as context lives.
template <typename Sender, typename Signal, typename Handler>
void bind(Sender* sender, Signal signal, QObject* context, Handler handler)
{
    QObject::connect(sender, signal, context, guarded(std::move(handler)));
}

} // namespace platform
