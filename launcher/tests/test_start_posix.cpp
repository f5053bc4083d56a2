// POSIX only: the menu starts stand-in games, shell scripts that note where they ran.
#include "launcher/tests/menu_in_folder.h"

#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using launcher::testing::fullPathOf;
using launcher::testing::MenuInFolder;
using launcher::testing::pathFromUtf8;
using launcher::testing::utf8Of;
namespace fs = std::filesystem;

namespace {

// Owner read, write and execute are enough for the shell to run the script; the permission test
// passes this set without the execute bit.
const fs::perms runnable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec;

// A stand-in game in Data/ that appends its working directory to started.txt.
void addGame(const std::string& file, fs::perms permissions)
{
    // The name goes through pathFromUtf8 so that a non-ASCII game name becomes a native path, and
    // Data is created first because an ofstream creates no directories.
    const fs::path path = fs::path("Data") / pathFromUtf8(file);
    fs::create_directories("Data");
    // The script writes pwd into started.txt, a path relative to its working directory, so a line
    // is read back only if the game ran in the directory the test looks in.
    std::ofstream(path) << "#!/bin/sh\npwd >> started.txt\n";
    fs::permissions(path, permissions);
}

// While no game has run, started.txt does not exist, the stream fails, and the result is empty;
// blank lines are dropped.
std::vector<std::string> startedIn()
{
    std::ifstream log("started.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

} // namespace

TEST_CASE("a click starts the caption's game in the menu's directory")
{
    struct Case {
        const char* label;
        const char* file;
    };
    const Case cases[] = {{"Label1", "Zazavado"}, {"Label2", "Тайномер"}, {"Label3", "Rezu"}};
    for (const Case& game : cases) {
        const std::string file = game.file;
        CAPTURE(file);
        MenuInFolder menu;
        addGame(game.file, runnable);
        menu.driver.click(game.label);
        // The game runs apart from the menu, so the test polls with waitUntil, for up to 5000,
        // until exactly one line, the current directory, has been logged.
        const std::vector<std::string> expected{utf8Of(fs::current_path())};
        CHECK(menu.driver.waitUntil([&] { return startedIn() == expected; }, 5000));
        CHECK(menu.boxes.boxes().empty());
        CHECK(menu.form.visible());
    }
}

// The menu keeps no record of a started game, so each click launches one more copy, and each adds
// its own line.
TEST_CASE("two clicks start two copies")
{
    MenuInFolder menu;
    addGame("Zazavado", runnable);
    menu.driver.click("Label1");
    menu.driver.click("Label1");
    CHECK(menu.driver.waitUntil([] { return startedIn().size() == 2; }, 5000));
}

TEST_CASE("a program file without the right to run shows one owned error box")
{
    MenuInFolder menu;
    // Without the execute bit the start fails, so the result is an error box and not a started
    // game.
    addGame("Rezu", fs::perms::owner_read | fs::perms::owner_write);
    menu.driver.click("Label3");
    REQUIRE(menu.boxes.boxes().size() == 1);
    const platform::ShownBox& box = menu.boxes.boxes()[0];
    CHECK(box.kind == platform::BoxKind::Error);
    CHECK(box.owner == &menu.form);
    CHECK(box.caption == "test_launcher_posix");
    // Here too the program is named with a backslash and .exe, as texts.h names it, and the
    // message shows the full path that fullPathOf builds from that name.
    CHECK(box.text == "Cannot start \"" + fullPathOf("Data\\Rezu.exe") + "\". Permission denied.");
    // The pointer stays on the caption it clicked.
    CHECK(menu.label("Label3").fontColour() == platform::Colour{253, 131, 113});
}
