// The fixture of the number game's form tests: one window in a folder of its own, driven as a user would.
#pragma once

#include "platform/dialogs.h"
#include "platform/testing/driver.h"
#include "platform/testing/printing.h"
#include "guess/unit1.h"

#include <doctest/doctest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace guess::testing {

namespace fs = std::filesystem;
using platform::testing::Key;

inline fs::path pathFromUtf8(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8Of(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline const fs::path pictureFile = pathFromUtf8("Числа.jpg");

inline void copyGamePicture()
{
    fs::copy_file(pathFromUtf8(GUESS_PICTURE), pictureFile);
}

// Runs each time a window of the fixture is gone; a back end's own test file may check then
// what the window left behind.
inline std::function<void()>& afterWindowCloses()
{
    static std::function<void()> hook;
    return hook;
}

// One game window in a folder of its own, with its boxes recorded and a fixed seed.
// `prepare` lays out the folder before the window is created.
class GuessWindow {
public:
    explicit GuessWindow(const std::function<void()>& prepare = copyGamePicture,
                         std::uint32_t firstSeed = 2024)
        : random_([seed = firstSeed]() mutable { return seed++; })
    {
        // As the program sets it at start-up: the caption of every box.
        platform::setApplicationTitle("Тайномер");
        static std::atomic<unsigned> made{0};
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        directory_ = fs::temp_directory_path()
                     / ("guess_form_" + std::to_string(ticks) + "_" + std::to_string(made++));
        fs::create_directory(directory_);
        previousDirectory_ = fs::current_path();
        fs::current_path(directory_);
        prepare();
        form = std::make_unique<TForm1>(random_);
        driver = std::make_unique<platform::testing::Driver>(*form);
    }
    ~GuessWindow()
    {
        driver.reset();
        form.reset();
        if (afterWindowCloses())
            afterWindowCloses()();
        fs::current_path(previousDirectory_);
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }
    GuessWindow(const GuessWindow&) = delete;
    GuessWindow& operator=(const GuessWindow&) = delete;

    platform::Edit& field(const char* name) const { return driver->find<platform::Edit>(name); }
    platform::Control& control(const char* name) const { return driver->find(name); }
    platform::Label& label(const char* name) const { return driver->find<platform::Label>(name); }
    std::string caption(const char* name) const { return label(name).caption(); }
    platform::Action& action(const char* name) const
    {
        return driver->find<platform::Action>(name);
    }
    std::string focused() const { return driver->focusedName(); }

    // Clicks into the field, as a user would, and types the text anew.
    void type(const char* name, const std::string& text)
    {
        driver->click(name);
        field(name).setText("");
        driver->type(text);
    }
    void enter() { driver->press(Key::Enter); }
    void guess(const char* name, const std::string& text)
    {
        type(name, text);
        enter();
    }
    // Chooses a kind of game and starts it on the interval, by Enter in "до".
    void startGame(const char* kindAction, const std::string& from, const std::string& to)
    {
        driver->choose(kindAction);
        type("ot", from);
        type("otdo", to);
        enter();
    }
    std::vector<std::string> texts() const { return boxes.texts(); }

    platform::BoxRecorder boxes;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<platform::testing::Driver> driver;

private:
    fs::path directory_;
    fs::path previousDirectory_;
    // Each re-seed takes the next number, so the computer does not repeat the secret's draw.
    platform::Random random_;
};

} // namespace guess::testing
