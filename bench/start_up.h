// Start-up measurement shared by the benchmarks: the time from a program's start to its first
// mapped top-level window on the X display, and its resident memory once the window shows.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

struct Scenario {
    std::string name;
    std::vector<std::string> command;
    std::string directory;     // Where the program starts: beside the picture it shows.
    std::size_t baseline = 0;  // The scenario its ratios are taken against.
    // "NAME=value" settings of the program's environment over the benchmark's own; a
    // DISPLAY among them is also where its window is watched for.
    std::vector<std::string> environment = {};
};

struct Summary {
    double medianMs, lowMs, highMs;  // The median, and the range of the middle half of the runs.
    long medianKb;
};

// The instructions a program runs from its first one to its first showing: up to its first
// call of xcb_map_window, which asks the X server to map its window, as callgrind counts them
// in the process (its threads included, the kernel and the X server not).
using InstructionCount = long long;

// An Xvfb server on a free display, with DISPLAY pointing at it, for as long as it lives.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

private:
    pid_t pid_;
};

// Starts each scenario `runs` times on its display, after `warmUpRuns` starts
// of each that are not counted. The runs interleave the scenarios, so that a slow spell of
// the machine falls on all of them alike. Throws std::runtime_error when a program shows no
// window.
std::vector<Summary> measureStarts(const std::vector<Scenario>& scenarios, int runs, int warmUpRuns = 0);

// Runs each scenario's program once under valgrind's callgrind on its display, until its
// window is mapped, and counts its instructions to its first showing. The dumps stay in
// `dumpDirectory`, one a scenario, named by its row, for callgrind_annotate. Throws
// std::runtime_error when a program shows no window or leaves no dump.
std::vector<InstructionCount> countInstructions(const std::vector<Scenario>& scenarios,
                                                const std::string& dumpDirectory);

// The table of the results, in Markdown, with each ratio taken against the scenario's baseline;
// with the instruction counts beside the times when they are given.
std::string startUpTable(const std::vector<Scenario>& scenarios, const std::vector<Summary>& summaries,
                         const std::vector<InstructionCount>& instructions = {});

// The scenarios' start-up times against their baselines, from `first` up to `end` (to the last
// with none), each against the target; a line of text for the table.
std::string startUpRatios(const std::string& title, const std::vector<Scenario>& scenarios,
                          const std::vector<Summary>& summaries, std::size_t first,
                          double target, std::size_t end = std::size_t(-1));

double median(std::vector<double> values);
std::string fixed(double value, int decimals = 1);

} // namespace bench
