// Benchmark of the programs: time to a mapped window and memory once it shows, against a bare
// Qt window, in an Xvfb server of its own; and the time between a slide's steps against the
// screen's frame.
#include "application.h"
#include "testing/driver.h"
#include "unit15.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Scenario {
    std::string name;
    std::string program;
    std::string directory;
};

struct Sample {
    double milliseconds;
    long residentKb;
};

struct Summary {
    double medianMs, lowMs, highMs;
    long medianKb;
};

pid_t spawn(const std::vector<std::string>& command, const std::string& directory, int outputFd = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, 3);
    std::vector<char*> arguments;
    for (const std::string& part : command)
        arguments.push_back(const_cast<char*>(part.c_str()));
    arguments.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, command[0].c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + command[0]);
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Starts Xvfb on a free display and points DISPLAY at it.
pid_t startXServer();

// The benchmark's own X server, stopped however the measuring ends.
struct XServer {
    pid_t pid = startXServer();
    ~XServer() { stop(pid); }
};

pid_t startXServer()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("no pipe");
    const pid_t pid = spawn({"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"},
                            "", pipeFds[1]);
    close(pipeFds[1]);
    std::string display;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
        display += c;
    close(pipeFds[0]);
    if (display.empty())
        throw std::runtime_error("Xvfb gave no display");
    setenv("DISPLAY", (":" + display).c_str(), 1);
    return pid;
}

long residentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Waits for the next top-level window to be mapped; false after ten seconds.
bool waitForMap(xcb_connection_t* connection)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped)
                return true;
        }
        poll(&watched, 1, 10);
    }
    return false;
}

Sample measureStart(xcb_connection_t* connection, const Scenario& scenario)
{
    const auto start = Clock::now();
    const pid_t pid = spawn({scenario.program}, scenario.directory);
    if (!waitForMap(connection)) {
        stop(pid);
        throw std::runtime_error(scenario.name + ": no window was mapped");
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Memory once the window shows and its first paint is done.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const long kb = residentKb(pid);
    stop(pid);
    return {ms, kb};
}

// Each program started `runs` times; the runs interleave the programs, so that a slow spell
// of the machine falls on all of them alike.
std::vector<std::vector<Sample>> measureStarts(const std::vector<Scenario>& scenarios, int runs)
{
    const XServer server;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    std::vector<std::vector<Sample>> samples(scenarios.size());
    for (int run = 0; run < runs; ++run)
        for (std::size_t i = 0; i < scenarios.size(); ++i)
            samples[i].push_back(measureStart(connection, scenarios[i]));
    xcb_disconnect(connection);
    return samples;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Summary summarise(const std::vector<Sample>& samples)
{
    std::vector<double> ms, kb;
    for (const Sample& sample : samples) {
        ms.push_back(sample.milliseconds);
        kb.push_back(double(sample.residentKb));
    }
    std::sort(ms.begin(), ms.end());
    // The spread is the range of the middle half of the runs.
    return {median(ms), ms[ms.size() / 4], ms[(ms.size() * 3) / 4], long(median(kb))};
}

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

std::string fixed(double value, int decimals = 1)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace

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
    const std::vector<Scenario> scenarios{
        {"bare Qt window with menu bar", BARE_WINDOW, pictureDirectory},
        {"launcher", folder + "/launcher", pictureDirectory},
        {"Zazavado", folder + "/Data/Zazavado", pictureDirectory},
        {"Тайномер", folder + "/Data/Тайномер", pictureDirectory},
        {"Тайномер, 20000 × 20000 picture", folder + "/Data/Тайномер", hugePictureDirectory},
    };
    std::vector<std::vector<Sample>> samples;
    try {
        samples = measureStarts(scenarios, runs);
    } catch (const std::exception& failure) {
        std::cerr << "bench: " << failure.what() << "\n";
        return 1;
    }

    std::vector<Summary> summaries;
    for (const auto& scenarioSamples : samples)
        summaries.push_back(summarise(scenarioSamples));
    const Summary& bare = summaries[0];
    const Summary& smallPicture = summaries[3];

    std::ostringstream table;
    table << "| program | start to mapped window, median ms (middle half) | time ratio | "
             "resident memory, MiB | memory ratio |\n|---|---|---|---|---|\n";
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
        const Summary& s = summaries[i];
        const Summary& base = i == 4 ? smallPicture : bare;
        const std::string against = i == 4 ? " (to Тайномер)" : "";
        table << "| " << scenarios[i].name << " | " << fixed(s.medianMs) << " (" << fixed(s.lowMs)
              << "–" << fixed(s.highMs) << ") | " << (i == 0 ? "1" : fixed(s.medianMs / base.medianMs, 2))
              << against << " | " << fixed(s.medianKb / 1024.0) << " | "
              << (i == 0 ? "1" : fixed(double(s.medianKb) / base.medianKb, 2)) << against << " |\n";
    }
    double framePeriodMs = 0;
    int tickIntervalMs = 0;
    std::vector<SlideTiming> slides;
    try {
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
    table << "\nA slide of the puzzle, over " << slides.size() << " slides: median "
          << fixed(median(msPerStep), 2) << " ms between steps, against a frame of "
          << fixed(framePeriodMs, 2) << " ms (the timer ticks every " << tickIntervalMs
          << " ms); click to tile at rest median " << fixed(median(clickMs), 2)
          << " ms, slowest " << fixed(slowest, 2) << " ms"
          << (underLimit ? ", every slide under 300 ms" : ", OVER 300 ms") << "."
          << (fiveSteps ? "" : " Some slides did not show five steps.") << "\n";
    table << "\nEach start-up figure is the median of " << runs << " runs in Xvfb.\n";

    std::cout << table.str();
    std::ofstream(argv[4]) << table.str();
    return underLimit && fiveSteps ? 0 : 1;
}
