// Benchmark of the Windows programs under Wine: time to a mapped window and memory once it
// shows, against a bare Win32 window with a menu bar, on the display of a Wine session.
#include "bench/start_up.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The most a program may take to start, against the bare window; and the most the layer may
// cost Тайномер, against its first window written on Win32 directly.
constexpr double targetRatio = 1.15;
constexpr double layerTargetRatio = 1.05;
// The most each program may take at 144 pixels per inch, against 96.
constexpr double largerScaleTarget = 1.05;

// The rows of the table, in their order.
enum Row : std::size_t {
    BareWindow,
    BareWindowWithLabel,
    GuessByHand,
    Launcher,
    Puzzle,
    Guess,
    GuessHugePicture,
    // The programs again, at 144 pixels per inch.
    LauncherAtLargerScale,
};

// Each program's ratio to the bare window and to the one with the common controls, and
// whether the first is within the target.
std::string ratios(const std::vector<bench::Scenario>& scenarios,
                   const std::vector<bench::Summary>& summaries)
{
    std::string text = "\nStart-up time against the bare window, and against the one with the "
                       "common controls in brackets:";
    bool withinTarget = true;
    for (std::size_t i = Launcher; i <= Guess; ++i) {
        const double toBare = summaries[i].medianMs / summaries[BareWindow].medianMs;
        const double toLabel = summaries[i].medianMs / summaries[BareWindowWithLabel].medianMs;
        withinTarget = withinTarget && toBare <= targetRatio;
        text += (i == Launcher ? " " : ", ") + scenarios[i].name + " " + bench::fixed(toBare, 2)
                + " (" + bench::fixed(toLabel, 2) + ")";
    }
    const double toHand = summaries[Guess].medianMs / summaries[GuessByHand].medianMs;
    return text + "; target " + bench::fixed(targetRatio, 2) + " at most: "
           + (withinTarget ? "met" : "NOT MET") + ".\n" + scenarios[Guess].name
           + " against the same window written on Win32 directly: " + bench::fixed(toHand, 2)
           + "; target " + bench::fixed(layerTargetRatio, 2) + " at most: "
           + (toHand <= layerTargetRatio ? "met" : "NOT MET") + ".\n";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 10) {
        std::cerr << "usage: bench_wine WINDOWS_FOLDER BARE_WINDOW.exe BARE_WINDOW_WITH_LABEL.exe "
                     "GUESS_WINDOW.exe PICTURE_DIRECTORY HUGE_PICTURE_DIRECTORY "
                     "LARGER_SCALE_DISPLAY LARGER_SCALE_PREFIX RESULTS\n"
                     "  with DISPLAY and WINEPREFIX naming a running Wine session, and the\n"
                     "  LARGER_SCALE ones another at 144 pixels per inch\n";
        return 1;
    }
    if (!std::getenv("DISPLAY") || !std::getenv("WINEPREFIX")) {
        std::cerr << "bench_wine: DISPLAY and WINEPREFIX must name a running Wine session\n";
        return 1;
    }
    // Absolute, since each program starts in the directory of its picture.
    const std::string folder = std::filesystem::absolute(argv[1]);
    const std::string bareWindow = std::filesystem::absolute(argv[2]);
    const std::string bareWindowWithLabel = std::filesystem::absolute(argv[3]);
    const std::string guessByHand = std::filesystem::absolute(argv[4]);
    const std::string pictureDirectory = std::filesystem::absolute(argv[5]);
    const std::string hugePictureDirectory = std::filesystem::absolute(argv[6]);
    // The session's prefix holds its pixels per inch; its programs show on its own display.
    const std::vector<std::string> atLargerScale{"DISPLAY=" + std::string(argv[7]),
                                                 "WINEPREFIX=" + std::string(argv[8])};
    const std::string wine = "/usr/bin/wine";
    const int runs = 21;
    const std::vector<bench::Scenario> scenarios{
        {"bare Win32 window with menu bar", {wine, bareWindow}, pictureDirectory},
        {"the same with the programs' manifest and icon and one label",
         {wine, bareWindowWithLabel}, pictureDirectory},
        {"Тайномер's first window written on Win32 directly", {wine, guessByHand},
         pictureDirectory},
        {"launcher.exe", {wine, folder + "/launcher.exe"}, pictureDirectory},
        {"Zazavado.exe", {wine, folder + "/Data/Zazavado.exe"}, pictureDirectory},
        {"Тайномер.exe", {wine, folder + "/Data/Тайномер.exe"}, pictureDirectory},
        {"Тайномер.exe, 20000 × 20000 picture", {wine, folder + "/Data/Тайномер.exe"},
         hugePictureDirectory, Guess},
        {"launcher.exe at 144 pixels per inch", {wine, folder + "/launcher.exe"},
         pictureDirectory, Launcher, atLargerScale},
        {"Zazavado.exe at 144 pixels per inch", {wine, folder + "/Data/Zazavado.exe"},
         pictureDirectory, Puzzle, atLargerScale},
        {"Тайномер.exe at 144 pixels per inch", {wine, folder + "/Data/Тайномер.exe"},
         pictureDirectory, Guess, atLargerScale},
    };
    std::string table;
    try {
        // The first start of each program in a session fills Wine's caches; it is not counted.
        // The programs of the two sessions start in two blocks: interleaved, starts in one
        // session now and then kept a window of the other from being seen within the limit.
        const std::vector<bench::Scenario> atStoredScale(scenarios.begin(),
                                                         scenarios.begin() + LauncherAtLargerScale);
        const std::vector<bench::Scenario> atLargerScale(scenarios.begin() + LauncherAtLargerScale,
                                                         scenarios.end());
        std::vector<bench::Summary> summaries = bench::measureStarts(atStoredScale, runs, 1);
        for (const bench::Summary& summary : bench::measureStarts(atLargerScale, runs, 1))
            summaries.push_back(summary);
        table = bench::startUpTable(scenarios, summaries) + ratios(scenarios, summaries)
                + bench::startUpRatios("Start-up at 144 pixels per inch against 96", scenarios,
                                       summaries, LauncherAtLargerScale, largerScaleTarget);
    } catch (const std::exception& failure) {
        std::cerr << "bench_wine: " << failure.what() << "\n";
        return 1;
    }
    table += "\nEach start-up figure is the median of " + std::to_string(runs) + " runs under Wine in Xvfb.\n";
    std::cout << table;
    std::ofstream(argv[9]) << table;
    return 0;
}
