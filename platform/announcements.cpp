// Announcements: each form's, joined in the order announced, handed to its native window.
#include "platform/announcements.h"

#include "platform/backend.h"
#include "platform/desktop.h"

namespace platform::backend {

void speakAnnouncements()
{
    auto pending = std::move(desktop().announcements);
    desktop().announcements.clear();
    while (!pending.empty()) {
        Form* form = pending.front().first;
        std::string text;
        std::erase_if(pending, [&](const auto& announcement) {
            if (announcement.first != form)
                return false;
            text += (text.empty() ? "" : ". ") + announcement.second;
            return true;
        });
        nativeOf(*form).announce(text);
    }
}

} // namespace platform::backend
