// Start-up measurement: programs started with posix_spawn, their windows seen through xcb and
// told apart by the process id each toolkit puts on its windows.
#include "bench/start_up.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double milliseconds;
    long residentKb;
};

// The benchmark's environment with `settings` over it.
std::vector<std::string> environmentWith(const std::vector<std::string>& settings)
{
    std::vector<std::string> environment = settings;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('=') + 1);
        if (std::none_of(settings.begin(), settings.end(), [&](const std::string& setting) {
                return setting.compare(0, name.size(), name) == 0;
            }))
            environment.push_back(variable);
    }
    return environment;
}

pid_t spawn(const std::vector<std::string>& command, const std::string& directory,
            const std::vector<std::string>& settings = {}, int outputFd = -1)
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
    std::vector<std::string> environment = environmentWith(settings);
    std::vector<char*> variables;
    for (std::string& variable : environment)
        variables.push_back(variable.data());
    variables.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, command[0].c_str(), &actions, nullptr, arguments.data(),
                                  variables.data());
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

long residentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// The display's root window, watched for the mapping of its children.
struct Display {
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection;
    xcb_atom_t pidAtom = XCB_ATOM_NONE;

    // The display of that name; DISPLAY's for an empty one.
    explicit Display(const std::string& displayName)
        : connection(xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), nullptr),
                     xcb_disconnect)
    {
        if (xcb_connection_has_error(connection.get()))
            throw std::runtime_error("cannot open the display");
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection.get(), screen->root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom{
            xcb_intern_atom_reply(connection.get(),
                                  xcb_intern_atom(connection.get(), 0, sizeof name - 1, name), nullptr),
            std::free};
        if (!atom)
            throw std::runtime_error("cannot name _NET_WM_PID");
        pidAtom = atom->atom;
    }

    // Drops what earlier programs left in the queue, once the server has sent all of it.
    void forgetEvents() const
    {
        std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()),
                                            nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection.get()))
            std::free(event);
    }

    // The process that says it owns the window, or 0.
    pid_t ownerOf(xcb_window_t window) const
    {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply{
            xcb_get_property_reply(connection.get(),
                                   xcb_get_property(connection.get(), 0, window, pidAtom,
                                                    XCB_ATOM_CARDINAL, 0, 1),
                                   nullptr),
            std::free};
        if (!reply || xcb_get_property_value_length(reply.get()) != 4)
            return 0;
        return static_cast<pid_t>(*static_cast<const uint32_t*>(xcb_get_property_value(reply.get())));
    }

    // Waits for a top-level window of the process to be mapped; false after `limit`.
    bool waitForMap(pid_t pid, std::chrono::seconds limit) const
    {
        const auto deadline = Clock::now() + limit;
        pollfd watched{xcb_get_file_descriptor(connection.get()), POLLIN, 0};
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection.get())) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                std::free(event);
                if (mapped && ownerOf(window) == pid)
                    return true;
            }
            poll(&watched, 1, 10);
        }
        return false;
    }
};

Sample measureStart(const Display& display, const Scenario& scenario, std::chrono::seconds limit)
{
    display.forgetEvents();
    const auto start = Clock::now();
    const pid_t pid = spawn(scenario.command, scenario.directory, scenario.environment);
    if (!display.waitForMap(pid, limit)) {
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

Summary summarise(const std::vector<Sample>& samples)
{
    std::vector<double> ms, kb;
    for (const Sample& sample : samples) {
        ms.push_back(sample.milliseconds);
        kb.push_back(double(sample.residentKb));
    }
    std::sort(ms.begin(), ms.end());
    return {median(ms), ms[ms.size() / 4], ms[(ms.size() * 3) / 4], long(median(kb))};
}

} // namespace

XServer::XServer()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("no pipe");
    pid_ = spawn({"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                 "", {}, pipeFds[1]);
    close(pipeFds[1]);
    std::string display;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
        display += c;
    close(pipeFds[0]);
    if (display.empty()) {
        stop(pid_);
        throw std::runtime_error("Xvfb gave no display");
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);
}

XServer::~XServer()
{
    stop(pid_);
}

// The display a scenario's program shows on: the one its environment names, or DISPLAY.
std::string displayOf(const Scenario& scenario)
{
    const std::string setting = "DISPLAY=";
    for (const std::string& variable : scenario.environment)
        if (variable.compare(0, setting.size(), setting) == 0)
            return variable.substr(setting.size());
    return "";
}

std::vector<Summary> measureStarts(const std::vector<Scenario>& scenarios, int runs, int warmUpRuns)
{
    std::map<std::string, Display> displays;
    for (const Scenario& scenario : scenarios)
        displays.try_emplace(displayOf(scenario), displayOf(scenario));
    std::vector<std::vector<Sample>> samples(scenarios.size());
    for (int run = 0; run < warmUpRuns + runs; ++run)
        for (std::size_t i = 0; i < scenarios.size(); ++i) {
            // A first start in a fresh Wine prefix fills its caches, which takes many seconds.
            const auto limit = std::chrono::seconds(run < warmUpRuns ? 60 : 10);
            const Sample sample =
                measureStart(displays.at(displayOf(scenarios[i])), scenarios[i], limit);
            if (run >= warmUpRuns)
                samples[i].push_back(sample);
        }
    std::vector<Summary> summaries;
    for (const auto& scenarioSamples : samples)
        summaries.push_back(summarise(scenarioSamples));
    return summaries;
}

namespace {

const char valgrind[] = "/usr/bin/valgrind";

// The count of a callgrind dump: its "totals:" line; -1 without one.
InstructionCount totalsOf(const std::string& dumpFile)
{
    std::ifstream dump(dumpFile);
    std::string line;
    while (std::getline(dump, line))
        if (line.rfind("totals:", 0) == 0)
            return std::stoll(line.substr(7));
    return -1;
}

} // namespace

std::vector<InstructionCount> countInstructions(const std::vector<Scenario>& scenarios,
                                                const std::string& dumpDirectory)
{
    if (access(valgrind, X_OK) != 0)
        throw std::runtime_error("counting instructions needs valgrind");
    std::map<std::string, Display> displays;
    for (const Scenario& scenario : scenarios)
        displays.try_emplace(displayOf(scenario), displayOf(scenario));
    std::vector<InstructionCount> counts;
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
        const Scenario& scenario = scenarios[i];
        // One dump for each process: a child the program forks dumps its own under its id.
        const std::string stem = dumpDirectory + "/row-" + std::to_string(i + 1);
        std::vector<std::string> command{valgrind, "-q", "--tool=callgrind",
                                         "--dump-before=xcb_map_window",
                                         "--callgrind-out-file=" + stem + ".%p"};
        command.insert(command.end(), scenario.command.begin(), scenario.command.end());
        const Display& display = displays.at(displayOf(scenario));
        display.forgetEvents();
        const pid_t pid = spawn(command, scenario.directory, scenario.environment);
        // Callgrind runs a program some fifty times slower.
        const bool mapped = display.waitForMap(pid, std::chrono::seconds(300));
        stop(pid);
        if (!mapped)
            throw std::runtime_error(scenario.name + ": no window was mapped under callgrind");
        const InstructionCount count = totalsOf(stem + "." + std::to_string(pid) + ".1");
        if (count < 0)
            throw std::runtime_error(scenario.name + ": callgrind left no count to the first showing");
        counts.push_back(count);
    }
    return counts;
}

std::string startUpTable(const std::vector<Scenario>& scenarios, const std::vector<Summary>& summaries,
                         const std::vector<InstructionCount>& instructions)
{
    const bool counted = instructions.size() == scenarios.size();
    std::ostringstream table;
    table << "| program | start to mapped window, median ms (middle half) | time ratio | "
          << (counted ? "instructions to first showing, millions | instruction ratio | " : "")
          << "resident memory, MiB | memory ratio |\n|---|---|---|"
          << (counted ? "---|---|" : "") << "---|---|\n";
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
        const Summary& s = summaries[i];
        const std::size_t baseline = scenarios[i].baseline;
        const Summary& base = summaries[baseline];
        const std::string against = baseline == 0 ? "" : " (to " + scenarios[baseline].name + ")";
        table << "| " << scenarios[i].name << " | " << fixed(s.medianMs) << " (" << fixed(s.lowMs)
              << "–" << fixed(s.highMs) << ") | " << (i == 0 ? "1" : fixed(s.medianMs / base.medianMs, 2))
              << against << " | ";
        if (counted)
            table << fixed(double(instructions[i]) / 1e6) << " | "
                  << (i == 0 ? "1" : fixed(double(instructions[i]) / double(instructions[baseline]), 2))
                  << against << " | ";
        table << fixed(s.medianKb / 1024.0) << " | "
              << (i == 0 ? "1" : fixed(double(s.medianKb) / base.medianKb, 2)) << against << " |\n";
    }
    return table.str();
}

std::string startUpRatios(const std::string& title, const std::vector<Scenario>& scenarios,
                          const std::vector<Summary>& summaries, std::size_t first,
                          double target, std::size_t end)
{
    std::string text = title + ":";
    bool withinTarget = true;
    for (std::size_t i = first; i < std::min(end, scenarios.size()); ++i) {
        const double ratio = summaries[i].medianMs / summaries[scenarios[i].baseline].medianMs;
        withinTarget = withinTarget && ratio <= target;
        text += (i == first ? " " : ", ") + scenarios[scenarios[i].baseline].name + " "
                + fixed(ratio, 2);
    }
    return text + "; target " + fixed(target, 2) + " at most: "
           + (withinTarget ? "met" : "NOT MET") + ".\n";
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace bench
