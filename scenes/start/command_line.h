// The game binary's command line: which backend runs the game, how the start-up question is answered,
// when the window closes, scripted input, a fixed seed and frame dumps. See UsageText for the options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Frame numbers counted from 1, as single numbers and ranges ("1,60,900-910").
class FrameList {
public:
    // False for anything but a comma-separated list of numbers >= 1 and ranges a-b with a <= b.
    static bool Parse(const std::string& text, FrameList* out);
    bool Contains(int64_t frame) const;
    // The chosen frames after `frame`, in the list's order and written as Parse reads them ("6-10,20");
    // empty when there are none.
    std::string After(int64_t frame) const;
    bool Empty() const { return ranges_.empty(); }

private:
    std::vector<std::pair<int64_t, int64_t>> ranges_;  // first and last frame, both included
};

struct CommandLine {
    bool help = false;
    bool headless = false;
    // The start-up question's answer given by --windowed (No), --fullscreen (Yes) or --answer; -1: ask.
    int answer = -1;
    int64_t frames = -1;  // close the window after this many flips; -1: never
    std::string inputPath;
    // Stands in for the clock's seconds that key the game's own generator; none: the clock.
    std::optional<uint32_t> seed;
    std::string dumpFolder;
    FrameList dumpAt;
};

// Process exit codes besides the game's own (0 normal end, 1 start-up question cancelled, 255 the kit
// could not start).
constexpr int kExitBadCommandLine = 2;
constexpr int kExitUncaughtError = 3;
constexpr int kExitFrameDumpFailed = 4;

// Reads argv[1..argc-1]. False with a message in error for an unknown option, a missing or malformed
// value, an option given twice, or options that do not go together.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error);
std::string UsageText();
