// What the tests of what only the page shows may ask of the browser back end: where the
// page's frames draw a control.
#pragma once

#include "platform/values.h"

#include <vector>

namespace platform {
class Control;
}

namespace platform::testing {

// From the next frame on, the place in its parent at which each frame draws `control`, read
// once the frame's ticks are handled: for the timers started before this call.
void watchFrames(const Control& control);

// The places drawn since watchFrames, one a frame, up to the frame being drawn now, which
// shows what was handled before this call; the watching ends.
std::vector<Point> framesWatched();

} // namespace platform::testing
