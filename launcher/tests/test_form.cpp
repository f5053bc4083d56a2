// The window of the game menu: its captions, their hover colour, the keys that reach them, and
// the games they start.
#include "launcher/tests/menu_in_folder.h"
#include "platform/testing/printing.h"
#include "platform/testing/scaled_layout.h"

#include <doctest/doctest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using launcher::testing::fullPathOf;
using launcher::testing::MenuInFolder;
using platform::testing::Key;
using platform::testing::MouseButton;

namespace {

constexpr platform::Colour restingRed{255, 0, 0};
constexpr platform::Colour hoverColour{253, 131, 113};

struct Caption {
    const char* name;
    const char* caption;
    platform::Point position;
    const char* program;
};

const Caption captions[] = {
    {"Label1", "Zazavado", {87, 40}, "Data\\Zazavado.exe"},
    {"Label2", "Тайномер", {72, 88}, "Data\\Тайномер.exe"},
    {"Label3", "Reriviru", {88, 144}, "Data\\Rezu.exe"},
};

// The system's own words for each failure to start.
#ifdef _WIN32
constexpr const char* noFolder = "Path not found";
constexpr const char* noProgram = "File not found";
#else
constexpr const char* noFolder = "No such file or directory";
constexpr const char* noProgram = "No such file or directory";
constexpr const char* directoryInstead = "Permission denied";
#endif
// A click leaves the pointer on the caption, as a user's does.
constexpr platform::Colour afterClick = hoverColour;

std::string cannotStart(const char* program, const char* reason)
{
    return "Cannot start \"" + fullPathOf(program) + "\". " + reason + ".";
}

} // namespace

TEST_CASE("the menu's window and its three captions")
{
    MenuInFolder menu;
    CHECK(menu.form.caption().empty());
    CHECK(menu.form.bounds().size() == platform::Size{274, 228});
    CHECK(menu.form.colour() == platform::clLime);

    for (const Caption& expected : captions) {
        const std::string name = expected.name;
        CAPTURE(name);
        const platform::Label& label = menu.label(expected.name);
        CHECK(label.caption() == expected.caption);
        CHECK(label.bounds().topLeft() == expected.position);
        CHECK(label.font().pixelHeight == 21);
        CHECK(label.fontColour() == restingRed);
        // No caption is a tab stop, nor takes the focus when clicked.
        menu.driver.click(expected.name, MouseButton::Secondary);
        CHECK(menu.driver.focusedName() == "Form1");
    }
}

// Tahoma's line height at 21 pixels, as Windows measures it.
TEST_CASE("each caption is as high as Tahoma's line")
{
    MenuInFolder menu;
    for (const Caption& expected : captions) {
        const std::string name = expected.name;
        CAPTURE(name);
        CHECK(menu.label(expected.name).bounds().height == 25);
    }
}

TEST_CASE("the caption under the pointer lights up, and only that one")
{
    MenuInFolder menu;
    platform::Label& label1 = menu.label("Label1");
    platform::Label& label2 = menu.label("Label2");
    label1.OnMouseEnter();
    CHECK(label1.fontColour() == hoverColour);
    CHECK(label2.fontColour() == restingRed);

    // Straight from one caption to the next: at most one is highlighted.
    label1.OnMouseLeave();
    label2.OnMouseEnter();
    CHECK(label1.fontColour() == restingRed);
    CHECK(label2.fontColour() == hoverColour);

    // A click does not change the colour while the pointer stays.
    menu.driver.click("Label2");
    CHECK(label2.fontColour() == hoverColour);
    label2.OnMouseLeave();
    CHECK(label2.fontColour() == restingRed);
    CHECK(menu.label("Label3").fontColour() == restingRed);
}

namespace {

// The one caption lit, as the screen shows it, or none.
std::string litCaption(const MenuInFolder& menu)
{
    std::string lit;
    for (const Caption& caption : captions) {
        const platform::Colour colour = menu.label(caption.name).fontColour();
        CHECK((colour == hoverColour || colour == restingRed));
        if (colour == hoverColour) {
            CHECK(lit.empty());
            lit = caption.name;
        }
    }
    return lit;
}

// The pointer comes onto a caption without starting its program, so that a test begins from
// where it is, not from where the last one left it.
void pointAt(MenuInFolder& menu, const Caption& caption)
{
    menu.driver.click(caption.name, MouseButton::Secondary);
    REQUIRE(litCaption(menu) == caption.name);
}

} // namespace

TEST_CASE("the arrows and Tab walk the captions, each lit as under the pointer")
{
    MenuInFolder menu;
    pointAt(menu, captions[2]);
    struct Step {
        Key key;
        const char* lit;
    };
    const Step steps[] = {
        {Key::Down, "Label1"},    {Key::Down, "Label2"},  {Key::Right, "Label3"},
        {Key::Down, "Label1"},    {Key::Up, "Label3"},    {Key::Left, "Label2"},
        {Key::Tab, "Label3"},     {Key::Tab, "Label1"},   {Key::BackTab, "Label3"},
        {Key::BackTab, "Label2"},
    };
    for (const Step& step : steps) {
        menu.driver.press(step.key);
        CHECK(litCaption(menu) == step.lit);
        // The keys go to the window itself, which keeps the focus for the captions.
        CHECK(menu.driver.focusedName() == "Form1");
    }
    CHECK(menu.boxes.boxes().empty());
}

TEST_CASE("Enter or Space starts the lit caption's program, which stays lit")
{
    for (const Key key : {Key::Enter, Key::Space}) {
        for (std::size_t at = 0; at < std::size(captions); ++at) {
            const Caption& caption = captions[at];
            const std::string name = caption.name;
            CAPTURE(name);
            MenuInFolder menu;
            pointAt(menu, captions[(at + 2) % std::size(captions)]);
            menu.driver.press(Key::Down);
            REQUIRE(litCaption(menu) == caption.name);
            menu.driver.press(key);
            CHECK(menu.boxes.texts()
                  == std::vector<std::string>{cannotStart(caption.program, noFolder)});
            CHECK(litCaption(menu) == caption.name);
        }
    }
}

TEST_CASE("the pointer and the keys light one caption at a time, each going on from the other")
{
    MenuInFolder menu;
    pointAt(menu, captions[0]);
    menu.driver.press(Key::Down);
    CHECK(litCaption(menu) == "Label2");
    menu.driver.press(Key::Enter);
    CHECK(menu.boxes.texts()
          == std::vector<std::string>{cannotStart("Data\\Тайномер.exe", noFolder)});
    menu.boxes.clear();
    pointAt(menu, captions[2]);
    menu.driver.press(Key::Up);
    CHECK(litCaption(menu) == "Label2");
    CHECK(menu.boxes.boxes().empty());
}

TEST_CASE("screen readers hear the caption the keys reach as the focus, once")
{
    MenuInFolder menu;
    pointAt(menu, captions[2]);
    menu.driver.takeFocusMoves();
    menu.driver.takeAnnouncements();
    for (const Caption& reached : captions) {
        const std::string name = reached.name;
        CAPTURE(name);
        menu.driver.press(Key::Down);
        CHECK(menu.driver.takeFocusMoves() == std::vector<std::string>{reached.caption});
        CHECK(menu.driver.takeAnnouncements().empty());
        for (const Caption& caption : captions)
            CHECK(menu.driver.readerView(caption.name).focused == (&caption == &reached));
    }
    // The pointer's light is no focus: screen readers follow the pointer on their own.
    pointAt(menu, captions[1]);
    CHECK(menu.driver.takeFocusMoves().empty());
    for (const Caption& caption : captions)
        CHECK_FALSE(menu.driver.readerView(caption.name).focused);
}

TEST_CASE("only the primary button starts a caption's program")
{
    for (const Caption& caption : captions) {
        const std::string name = caption.name;
        CAPTURE(name);
        MenuInFolder menu;
        for (const MouseButton other : {MouseButton::Secondary, MouseButton::Middle}) {
            menu.driver.click(caption.name, other);
            menu.driver.processEvents();
        }
        // With no Data folder every start fails with a box, so no box means no start.
        CHECK(menu.boxes.boxes().empty());

        menu.driver.click(caption.name);
        CHECK(menu.boxes.texts()
              == std::vector<std::string>{
                  cannotStart(caption.program, noFolder)});
    }
}

TEST_CASE("screen readers name the window and click a caption by its default action")
{
    using platform::testing::ReaderRole;
    MenuInFolder menu;
    const auto window = menu.driver.readerView(menu.form);
    CHECK(window.role == ReaderRole::Window);
    CHECK(window.name == "Игры");
    for (const Caption& caption : captions) {
        const std::string name = caption.name;
        CAPTURE(name);
        const auto view = menu.driver.readerView(caption.name);
        CHECK(view.role == ReaderRole::Label);
        CHECK(view.name == caption.caption);
        CHECK(view.clickable);
        menu.boxes.clear();
        menu.driver.doDefaultAction(caption.name);
        CHECK(menu.boxes.texts()
              == std::vector<std::string>{cannotStart(caption.program, noFolder)});
        // The keyboard focus stays where it was.
        CHECK(menu.driver.focusedName() == "Form1");
    }
}

TEST_CASE("while a caption's error box is open, a screen reader's default action starts no game")
{
    MenuInFolder menu;
    bool askedUnderBox = false;
    menu.boxes.onShow = [&](const platform::ShownBox&) {
        if (!std::exchange(askedUnderBox, true))
            menu.driver.doDefaultAction("Label1");
    };
    menu.driver.click("Label3");
    CHECK(askedUnderBox);
    CHECK(menu.boxes.texts()
          == std::vector<std::string>{cannotStart("Data\\Rezu.exe", noFolder)});
}

// Run again by the tests at each scale of the screen.
TEST_CASE("scaled: the three captions lie at their places, whole, and start their programs")
{
    for (const Caption& caption : captions) {
        const std::string name = caption.name;
        CAPTURE(name);
        MenuInFolder menu;
        platform::testing::checkShownAtScale(menu.driver);
        menu.driver.click(caption.name);
        CHECK(menu.boxes.texts()
              == std::vector<std::string>{cannotStart(caption.program, noFolder)});
    }
}

TEST_CASE("a program that cannot start shows one error box owned by the menu")
{
    struct Case {
        const char* name;
        const char* createdDirectory;
        const char* reason;
    };
    const Case cases[] = {
        {"no Data folder", nullptr, noFolder},
        {"Data folder without the program", "Data", noProgram},
#ifndef _WIN32
        // The Windows shell opens a folder of that name as it opens any folder, in a window.
        {"a directory where the program should be", "Data/Rezu", directoryInstead},
#endif
    };
    for (const Case& unstartable : cases) {
        const std::string name = unstartable.name;
        CAPTURE(name);
        MenuInFolder menu;
        if (unstartable.createdDirectory)
            std::filesystem::create_directories(unstartable.createdDirectory);
        menu.driver.click("Label3");
        REQUIRE(menu.boxes.boxes().size() == 1);
        const platform::ShownBox& box = menu.boxes.boxes()[0];
        CHECK(box.kind == platform::BoxKind::Error);
        CHECK(box.owner == &menu.form);
        CHECK(box.caption == "test_launcher_form");
        CHECK(box.text == cannotStart("Data\\Rezu.exe", unstartable.reason));
        CHECK(menu.label("Label3").fontColour() == afterClick);
    }
}
