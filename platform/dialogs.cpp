// Message and error boxes: their texts and captions, and their recording in tests.
#include "platform/dialogs.h"

#include "platform/announcements.h"
#include "platform/backend.h"
#include "platform/desktop.h"

#include <cctype>
#include <exception>

namespace platform {
namespace {

std::string& titleStorage()
{
    static std::string title;
    return title;
}

BoxRecorder* activeRecorder = nullptr;

} // namespace

std::string titleOfProgramFile(std::string_view fileName)
{
    std::string stem(fileName.substr(0, fileName.find('.')));
    for (std::size_t i = 1; i < stem.size(); ++i)
        stem[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(stem[i])));
    return stem;
}

namespace {

std::string withClosingFullStop(std::string_view message)
{
    std::string text(message);
    // Every byte of a character beyond ASCII is above the full stop, as the character is.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

// The box is open while this lives: shown, or recorded by a test.
class OpenBox {
public:
    OpenBox() { ++desktop().boxesOpen; }
    ~OpenBox() { --desktop().boxesOpen; }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;
};

void showBox(BoxKind kind, std::string text)
{
    // What came before a message box is spoken before it; what a handler announced before it
    // failed goes with the rest of the handler, and so nothing is spoken on the way to the error
    // box, which must come whatever fails.
    if (kind == BoxKind::Error)
        desktop().announcements.clear();
    else
        backend::speakAnnouncements();
    backend::settleFocus();
    Form* owner = desktop().boxOwner();
    const ShownBox box{kind, applicationTitle(), std::move(text), owner};
    const OpenBox open;
    if (!BoxRecorder::record(box))
        backend::showBox(box, owner ? &backend::nativeOf(*owner) : nullptr);
}

} // namespace

void setApplicationTitle(const std::string& title)
{
    titleStorage() = title;
}

std::string applicationTitle()
{
    return titleStorage().empty() ? titleOfProgramFile(backend::programFileName())
                                  : titleStorage();
}

void ShowMessage(std::string_view text)
{
    showBox(BoxKind::Message, std::string(text));
}

void ShowError(std::string_view message)
{
    showBox(BoxKind::Error, withClosingFullStop(message));
}

void showCurrentFailure() noexcept
{
    try {
        throw;
    } catch (const std::exception& failure) {
        ShowError(failure.what());
    } catch (...) {
        ShowError("Unknown failure");
    }
}

BoxRecorder::BoxRecorder()
{
    activeRecorder = this;
}

BoxRecorder::~BoxRecorder()
{
    activeRecorder = nullptr;
}

std::vector<std::string> BoxRecorder::texts() const
{
    std::vector<std::string> texts;
    for (const ShownBox& box : boxes_)
        texts.push_back(box.text);
    return texts;
}

bool BoxRecorder::record(const ShownBox& box)
{
    if (!activeRecorder)
        return false;
    activeRecorder->boxes_.push_back(box);
    if (activeRecorder->onShow)
        activeRecorder->onShow(activeRecorder->boxes_.back());
    return true;
}

} // namespace platform
