// The game menu shown in a temporary current directory of its own, with its boxes recorded.
#pragma once

#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/testing/driver.h"
#include "launcher/unit1.h"

#include <filesystem>
#include <random>
#include <string>

namespace launcher::testing {

inline std::filesystem::path pathFromUtf8(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Changes to a fresh directory for the test's lifetime; the programs start relative to it.
class TemporaryCurrentDirectory {
public:
    TemporaryCurrentDirectory()
        : previous_(std::filesystem::current_path()),
          path_(std::filesystem::temp_directory_path()
                / ("test_launcher-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~TemporaryCurrentDirectory()
    {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryCurrentDirectory(const TemporaryCurrentDirectory&) = delete;
    TemporaryCurrentDirectory& operator=(const TemporaryCurrentDirectory&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The full path that the error box names for a program as the menu asks the shell for it.
inline std::string fullPathOf(const std::string& shellName)
{
    return utf8Of(std::filesystem::current_path() / pathFromUtf8(platform::programFile(shellName)));
}

struct MenuInFolder {
    platform::BoxRecorder boxes;
    TemporaryCurrentDirectory directory;
    TForm1 form;
    platform::testing::Driver driver{form};

    platform::Label& label(const char* name) const
    {
        return driver.find<platform::Label>(name);
    }
};

} // namespace launcher::testing
