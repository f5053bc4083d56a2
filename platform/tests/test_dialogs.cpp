// The message box and the error box: caption, kind, full stop, guard, and the owning form.
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/event.h"
#include "platform/failure.h"
#include "platform/form.h"
#include "platform/testing/driver.h"

#include <doctest/doctest.h>

#include <string>
#include <string_view>

using namespace platform;

namespace {

// Resets the caption that a case sets, for the cases after it.
struct TitleReset {
    // A destructor runs on any exit from the case, by return or by a failed REQUIRE's exception,
    // so the title set there never stays in force for later cases.
    ~TitleReset() { setApplicationTitle({}); }
};

} // namespace

// Checks two owners in turn: a box shown while no form exists has a null owner, and a box raised
// from a handler of the shown form belongs to that form.
TEST_CASE("a box is owned by the active form, or by none before any form is shown")
{
    // The recorder keeps every box shown while it lives, in order, so index 1 is the handler's
    // box.
    BoxRecorder recorder;
    ShowMessage("before");
    REQUIRE(recorder.boxes().size() == 1);
    CHECK(recorder.boxes()[0].owner == nullptr);

    Form form("Form1", "", FrameStyle::Dialog, {200, 100}, clBtnFace(), {"Tahoma", 11});
    auto* button = create<Button>(form, "Button1", Rect{10, 10, 80, 25}, "OK");
    button->OnClick = [] { ShowError("from a handler"); };
    testing::Driver driver(form);
    driver.click("Button1");
    REQUIRE(recorder.boxes().size() == 2);
    CHECK(recorder.boxes()[1].kind == BoxKind::Error);
    CHECK(recorder.boxes()[1].owner == &form);
}

// The caption comes from setApplicationTitle, and the text keeps its mixed "\r\n" and lone "\r"
// unchanged.
TEST_CASE("a message box keeps its text and takes the application title")
{
    TitleReset reset;
    setApplicationTitle("Тайномер");
    BoxRecorder recorder;
    ShowMessage("Вы выиграли!!!\r\nКолличество попыток:1.\rЧисло:5.");
    REQUIRE(recorder.boxes().size() == 1);
    CHECK(recorder.boxes()[0].kind == BoxKind::Message);
    CHECK(recorder.boxes()[0].caption == "Тайномер");
    // The line breaks are the back end's to show; the text is kept as given.
    CHECK(recorder.boxes()[0].text == "Вы выиграли!!!\r\nКолличество попыток:1.\rЧисло:5.");
}

// The cases fit a rule that compares the last character with '.': letters, digits and a closing
// guillemet lie above it and gain a full stop, while '!' lies below and '.' is equal, so both are
// left alone. An empty text stays empty.
TEST_CASE("an error text gets a full stop when it ends above the full stop")
{
    struct Case {
        const char* name;
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"letter", "No such file", "No such file."},
        {"cyrillic", "Число «от» больше числа «до»", "Число «от» больше числа «до»."},
        {"digit", "JPEG error #42", "JPEG error #42."},
        {"full stop", "Done.", "Done."},
        {"below full stop", "Really!", "Really!"},
        {"empty", "", ""},
    };
    // A new recorder for each case means index 0 is always this case's box.
    for (const Case& error : cases) {
        const std::string name = error.name;
        CAPTURE(name);
        BoxRecorder recorder;
        ShowError(error.message);
        REQUIRE(recorder.boxes().size() == 1);
        CHECK(recorder.boxes()[0].kind == BoxKind::Error);
        CHECK(recorder.boxes()[0].text == error.shown);
    }
}

// Calling the bound Event with -1 throws inside the handler. The event's own guard turns that into
// one error box with a full stop added, and restRan stays false. The call with 1 runs through and
// adds no box.
TEST_CASE("the guard of an event shows the failure and skips the rest of the handler")
{
    BoxRecorder recorder;
    bool restRan = false;
    Event<int> handler;
    handler = [&restRan](int value) {
        if (value < 0)
            throw Failure("''-'' is not a valid integer value");
        restRan = true;
    };
    handler(-1);
    CHECK_FALSE(restRan);
    CHECK(recorder.texts() == std::vector<std::string>{"''-'' is not a valid integer value."});
    handler(1);
    CHECK(restRan);
    CHECK(recorder.boxes().size() == 1);
}

// Only the first dot counts, so "game.tar.exe" gives "game". A name written all in capitals
// becomes capital-then-lower ("ZAZAVADO.EXE" to "Zazavado"), a mixed-case one keeps its case, and
// a name with no dot is kept whole.
TEST_CASE("the default title is the program file's name up to its first full stop")
{
    struct Case {
        std::string_view file;
        std::string_view title;
    };
    const Case cases[] = {
        {"launcher.exe", "launcher"},
        {"Launcher.exe", "Launcher"},
        {"ZAZAVADO.EXE", "Zazavado"},
        {"game.tar.exe", "game"},
        {"Тайномер.exe", "Тайномер"},
        {"noext", "noext"},
    };
    for (const Case& c : cases) {
        INFO(c.file);
        CHECK(titleOfProgramFile(c.file) == c.title);
    }
}

// Calling an Event that has no handler, and clicking or sliding off a label with no handlers, must
// show no box.
TEST_CASE("an event with no handler bound does nothing")
{
    BoxRecorder recorder;
    Event<> unbound;
    Event<char32_t> unboundKey;
    unbound();
    unboundKey(U'1');
    CHECK(recorder.boxes().empty());

    // A pointer over a caption whose events have no handlers shows no box either.
    Form form("Form1", "", FrameStyle::Dialog, {200, 100}, clBtnFace(), {"Tahoma", 11});
    create<Label>(form, "Label1", Rect{10, 10, 0, 0}, "Игрок:");
    testing::Driver driver(form);
    driver.click("Label1");
    driver.pressAndSlideOff("Label1");
    CHECK(recorder.boxes().empty());
}

TEST_CASE("the title defaults to the program's name")
{
    // The test program is test_dialogs: cut at no full stop, the rest lower-cased.
    CHECK(applicationTitle() == "test_dialogs");
    // Relies on no case leaving its own title in force; TitleReset clears the one set earlier in
    // this file.
    BoxRecorder recorder;
    ShowMessage("x");
    REQUIRE(recorder.boxes().size() == 1);
    CHECK(recorder.boxes()[0].caption == "test_dialogs");
}
