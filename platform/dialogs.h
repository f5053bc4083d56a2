// The message box and the error box, the only ways a program of the collection speaks to the user.
#pragma once

#include <QString>

class QWidget;

#include <functional>
#include <vector>

namespace platform {

// The caption of every box. A program that sets none gets its program file's name, cut at
// the first full stop, with every letter after the first in lower case.
void setApplicationTitle(const QString& title);
QString applicationTitle();

// Modal, under the application title, no icon, one default "OK"; a CR, or CR LF, breaks the
// line. Returns when the user has closed it.
void ShowMessage(const QString& text);

// The error box of a failure that escaped a handler: an error icon and one "OK"; a full stop
// is appended when the message ends in a character above the full stop. An owner window,
// when given, is blocked while the box is open.
void ShowError(const QString& message, QWidget* owner = nullptr);

enum class BoxKind { Message, Error };

struct ShownBox {
    BoxKind kind;
    QString caption;
    QString text;
    QWidget* owner;
};

// While one exists, boxes are recorded instead of shown, as if "OK" were pressed at once.
// onShow runs while the box is "open", so a test can look at the window behind it.
class BoxRecorder {
public:
    BoxRecorder();
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    const std::vector<ShownBox>& boxes() const { return boxes_; }
    void clear() { boxes_.clear(); }
    std::function<void(const ShownBox&)> onShow;

private:
    friend void showBox(BoxKind kind, const QString& text, QWidget* owner);
    std::vector<ShownBox> boxes_;
};

} // namespace platform
