// The shell's mapping of program names as the menu gives them to this platform's files.
#include "platform/shell.h"

#include <doctest/doctest.h>

#include <string>

TEST_CASE("a shell name maps to this platform's program file")
{
    struct Case {
        const char* name;
        const char* shellName;
        // Where programs carry no suffix and '/' separates folders.
        const char* unixFile;
    };
    const Case cases[] = {
        {"puzzle", "Data\\Zazavado.exe", "Data/Zazavado"},
        {"guess", "Data\\Тайномер.exe", "Data/Тайномер"},
        {"outside program", "Data\\Rezu.exe", "Data/Rezu"},
        {"upper-case suffix", "Data\\GAME.EXE", "Data/GAME"},
        {"no suffix", "Data\\readme", "Data/readme"},
        {"suffix only inside", "Data\\a.exe.txt", "Data/a.exe.txt"},
    };
    for (const Case& mapping : cases) {
        const std::string name = mapping.name;
        CAPTURE(name);
#ifdef _WIN32
        CHECK(platform::programFile(mapping.shellName) == mapping.shellName);
#else
        CHECK(platform::programFile(mapping.shellName) == mapping.unixFile);
#endif
    }
}
