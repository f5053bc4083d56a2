// Benchmark of the programs: time to a mapped window, instructions to it and memory once it
// shows, against a bare Qt window, in an Xvfb server of its own; and the time between a
// slide's steps against the screen's frame.
#include "platform/application.h"
#include "bench/start_up.h"
#include "platform/testing/driver.h"
#include "puzzle/unit15.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One slide of the puzzle as the screen shows it: when each step came, from the click on.
struct SlideTiming {
    double clickMs = 0;                // Click to tile at rest.
    std::vector<double> stepTimesMs;   // When each step was seen, from the start of the click.
};

// Slides tile 15 back and forth `runs` times through the form and the test driver, watching
// the tile between passes of the message loop without pause, so that each step is timed as it
// lands.
std::vector<SlideTiming> slideTimings(int runs, double& framePeriodMs, int& tickIntervalMs)
{
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::Application application(argc, argv);
    const qreal rate = QGuiApplication::primaryScreen()->refreshRate();
    framePeriodMs = rate > 0 ? 1000 / rate : 0;
    platform::Random random;
    puzzle::TMainForm form(random);
    platform::testing::Driver driver(form);
    const auto& timer = driver.find<platform::Timer>("Timer");
    const auto& tile15 = driver.find<platform::Button>("Button14");
    tickIntervalMs = timer.deliveredIntervalMs();
    // Tile 15 in cell 14 slides right into the empty cell 15; no win follows.
    puzzle::Board board = puzzle::solvedBoard();
    std::swap(board[15], board[14]);
    std::swap(board[15], board[16]);
    std::vector<SlideTiming> timings;
    for (int run = 0; run < runs; ++run) {
        form.dealBoard(board);
        SlideTiming timing;
        platform::Point last = tile15.bounds().topLeft();
        const auto start = Clock::now();
        const auto since = [&] {
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        };
        driver.click("Button14");
        while (true) {
            const platform::Point at = tile15.bounds().topLeft();
            if (at != last) {
                timing.stepTimesMs.push_back(since());
                last = at;
            }
            if (!timer.enabled())
                break;
            if (since() > 2000)
                throw std::runtime_error("a slide did not come to rest");
            driver.processEvents(0);
        }
        timing.clickMs = since();
        timings.push_back(timing);
    }
    return timings;
}

} // namespace

// The rows of the table, in their order.
enum Row : std::size_t {
    BareWindow,
    Launcher,
    Puzzle,
    Guess,
    GuessHugePicture,
    // The programs again at 150 percent, each within this of its start at 100 percent.
    LauncherAtLargerScale,
    PuzzleAtLargerScale,
    GuessAtLargerScale,
    // The number game at 400 percent, where its picture shows four times the stored area.
    GuessAtLargestScale,
};
constexpr double largerScaleTarget = 1.05;

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::cerr << "usage: bench GAME_FOLDER PICTURE_DIRECTORY HUGE_PICTURE_DIRECTORY RESULTS\n";
        return 1;
    }
    // Absolute, since each program starts in the directory of its picture.
    const std::string folder = std::filesystem::absolute(argv[1]);
    const std::string pictureDirectory = std::filesystem::absolute(argv[2]);
    const std::string hugePictureDirectory = std::filesystem::absolute(argv[3]);
    const int runs = 21;
    const std::string atLargerScale = "QT_SCALE_FACTOR=1.5";
    const std::vector<bench::Scenario> scenarios{
        {"bare Qt window with menu bar", {BARE_WINDOW}, pictureDirectory},
        {"launcher", {folder + "/launcher"}, pictureDirectory},
        {"Zazavado", {folder + "/Data/Zazavado"}, pictureDirectory},
        {"Тайномер", {folder + "/Data/Тайномер"}, pictureDirectory},
        {"Тайномер, 20000 × 20000 picture", {folder + "/Data/Тайномер"}, hugePictureDirectory,
         Guess},
        // A screen at 150 percent, which Qt scales to by itself.
        {"launcher at 150 percent", {folder + "/launcher"}, pictureDirectory, Launcher,
         {atLargerScale}},
        {"Zazavado at 150 percent", {folder + "/Data/Zazavado"}, pictureDirectory, Puzzle,
         {atLargerScale}},
        {"Тайномер at 150 percent", {folder + "/Data/Тайномер"}, pictureDirectory, Guess,
         {atLargerScale}},
        {"Тайномер at 400 percent", {folder + "/Data/Тайномер"}, pictureDirectory, Guess,
         {"QT_SCALE_FACTOR=4"}},
    };
    std::ostringstream table;
    double framePeriodMs = 0;
    int tickIntervalMs = 0;
    std::vector<SlideTiming> slides;
    try {
        const bench::XServer server;
        const std::vector<bench::Summary> summaries = bench::measureStarts(scenarios, runs);
        // Beside the results; the dumps of an earlier run go.
        const std::filesystem::path dumps =
            std::filesystem::absolute(argv[4]).parent_path() / "callgrind";
        std::filesystem::remove_all(dumps);
        std::filesystem::create_directories(dumps);
        const std::vector<bench::InstructionCount> instructions =
            bench::countInstructions(scenarios, dumps.string());
        table << bench::startUpTable(scenarios, summaries, instructions) << "\n"
              << bench::startUpRatios("Start-up at 150 percent against 100 percent", scenarios,
                                      summaries, LauncherAtLargerScale, largerScaleTarget,
                                      GuessAtLargestScale)
              << bench::startUpRatios("Start-up at 400 percent against 100 percent", scenarios,
                                      summaries, GuessAtLargestScale, largerScaleTarget);
        slides = slideTimings(101, framePeriodMs, tickIntervalMs);
    } catch (const std::exception& failure) {
        std::cerr << "bench: " << failure.what() << "\n";
        return 1;
    }
    std::vector<double> msPerStep, clickMs;
    bool fiveSteps = true;
    for (const SlideTiming& slide : slides) {
        fiveSteps = fiveSteps && slide.stepTimesMs.size() == 5;
        if (slide.stepTimesMs.size() >= 2)
            msPerStep.push_back((slide.stepTimesMs.back() - slide.stepTimesMs.front())
                                / double(slide.stepTimesMs.size() - 1));
        clickMs.push_back(slide.clickMs);
    }
    const double slowest = *std::max_element(clickMs.begin(), clickMs.end());
    const bool underLimit = slowest < 300;
    using bench::fixed;
    table << "\nA slide of the puzzle, over " << slides.size() << " slides: median "
          << fixed(bench::median(msPerStep), 2) << " ms between steps, against a frame of "
          << fixed(framePeriodMs, 2) << " ms (the timer ticks every " << tickIntervalMs
          << " ms); click to tile at rest median " << fixed(bench::median(clickMs), 2)
          << " ms, slowest " << fixed(slowest, 2) << " ms"
          << (underLimit ? ", every slide under 300 ms" : ", OVER 300 ms") << "."
          << (fiveSteps ? "" : " Some slides did not show five steps.") << "\n";
    table << "\nEach start-up time is the median of " << runs << " runs in Xvfb; each count of "
             "instructions is one run under callgrind, up to the program's first call of "
             "xcb_map_window.\n";

    std::cout << table.str();
    std::ofstream(argv[4]) << table.str();
    return underLimit && fiveSteps ? 0 : 1;
}
