// What the handlers announce for screen readers, handed over once they are done.
#pragma once

namespace platform::backend {

// Hands what the handlers announced to the screen readers: each form's announcements as one
// text, so that none cuts off another. Runs inside the guard, which it may leave by a failure.
void speakAnnouncements();

} // namespace platform::backend
