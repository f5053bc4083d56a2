// The message box and the error box, the only ways a program of the collection speaks to the user.
#pragma once

#include "platform/box.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The caption of every box. A program that sets none gets its program file's name, cut at
// the first full stop, with every letter after the first in lower case.
void setApplicationTitle(const std::string& title);
std::string applicationTitle();
// That default title for a program file's name.
std::string titleOfProgramFile(std::string_view fileName);

// Modal, under the application title, no icon, one default "OK"; a CR, or CR LF, breaks the
// line. Owned by the program's active form, centred on the screen. Returns when the user
// has closed it.
void ShowMessage(std::string_view text);

// The error box of a failure: an error icon and one "OK"; a full stop is appended when the
// message ends in a character above the full stop.
void ShowError(std::string_view message);

// Inside a catch: the error box of the failure being handled, as the guard around every
// handler and every native event shows it (platform/event.h, and the seam's platform/guard.h).
void showCurrentFailure() noexcept;

// While one exists, boxes are recorded instead of shown, as if "OK" were pressed at once.
// onShow runs while the box is "open", so a test can look at the window behind it.
class BoxRecorder {
public:
    BoxRecorder();
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    const std::vector<ShownBox>& boxes() const { return boxes_; }
    std::vector<std::string> texts() const;
    void clear() { boxes_.clear(); }
    std::function<void(const ShownBox&)> onShow;

    // Records the box when a recorder exists; false when it must really be shown.
    static bool record(const ShownBox& box);

private:
    std::vector<ShownBox> boxes_;
};

} // namespace platform
