/*
 * Turns argv into a CommandLine in two passes over the rules: each option is checked as it is read
 * (a known name, not repeated, a well-formed value), then, once the whole line is read, the
 * options are checked against each other. out is written only when every check holds, or at once
 * for --help. FrameList keeps --dump-at's numbers and ranges in the order given, for PlatformSetup
 * to test each flipped frame against and, at the end, to name the chosen frames never reached.
 */
#include "scenes/start/command_line.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

#include "kit/backend/backend.h"

namespace {

// The whole text as a decimal number of T's range (a minus sign only for a signed T).
template <typename T>
bool ParseNumber(std::string_view text, T* out) {
    // from_chars must use up the whole text, so "12x" stops at the x and fails, and so does "+5".
    // A number past T's range, such as "4294967296" for a uint32_t, fails on its error code, and
    // an unsigned T refuses a minus sign.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// "0" parses as a number but is refused here, since frames count from 1.
bool ParseFrameNumber(std::string_view text, int64_t* out) { return ParseNumber(text, out) && *out >= 1; }

bool ParseSeed(std::string_view text, std::optional<uint32_t>* out) {
    // Read into a plain number first, so the optional is set only on success; "--seed 0" gives the
    // seed 0, not the clock.
    uint32_t seed = 0;
    if (!ParseNumber(text, &seed)) return false;
    *out = seed;
    return true;
}

// Only these exact lowercase words; "Yes" or "y" is refused.
bool ParseAnswer(std::string_view text, int* out) {
    if (text == "yes") *out = kit::kAnswerYes;
    else if (text == "no") *out = kit::kAnswerNo;
    else if (text == "cancel") *out = kit::kAnswerCancel;
    else return false;
    return true;
}

}  // namespace

bool FrameList::Parse(const std::string& text, FrameList* out) {
    FrameList list;
    std::string_view rest = text;
    // One comma-separated item per pass. An empty item, from empty text, ",5", "5," or "5,,6",
    // fails ParseFrameNumber and refuses the whole list. "1,900-910" gives the pairs (1,1) and
    // (900,910).
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        // Only the first dash splits, so "1-2-3" fails on "2-3", and "-5" fails on its empty first
        // half; no negative number gets through.
        const size_t dash = item.find('-');
        int64_t first = 0;
        int64_t last = 0;
        if (dash == std::string_view::npos) {
            if (!ParseFrameNumber(item, &first)) return false;
            last = first;
        } else if (!ParseFrameNumber(item.substr(0, dash), &first) || !ParseFrameNumber(item.substr(dash + 1), &last) ||
                   last < first) {
            return false;
        }
        // Repeats and overlaps are kept as given: Contains is unaffected, but After names each
        // range on its own, so "1-5,3-8" after frame 0 gives "1-5,3-8".
        list.ranges_.emplace_back(first, last);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    *out = std::move(list);
    return true;
}

bool FrameList::Contains(int64_t frame) const {
    for (const auto& [first, last] : ranges_) {
        if (frame >= first && frame <= last) return true;
    }
    return false;
}

// With 1,60,900-910 and frame 905: the first two end at or before 905 and are skipped, the last
// starts at 906, giving "906-910"; with frame 909 it gives "910".
std::string FrameList::After(int64_t frame) const {
    std::string text;
    for (const auto& [first, last] : ranges_) {
        if (last <= frame) continue;
        const int64_t from = std::max(first, frame + 1);
        if (!text.empty()) text += ',';
        text += std::to_string(from);
        if (last > from) text += "-" + std::to_string(last);
    }
    return text;
}

bool ParseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error) {
    CommandLine options;
    // Holds views into argv, which outlives this call. Values taken with ++i are never entered, so
    // a value may start with a dash: "--input --headless" reads a file named --headless and does
    // not turn headless on.
    std::set<std::string_view> seen;
    int answerOptions = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Help wins over whatever follows it, but options before it have already passed their own
        // checks, so "--bogus -h" is still an error.
        if (option == "-h" || option == "--help") {
            *out = CommandLine{};
            out->help = true;
            return true;
        }
        if (!seen.insert(option).second) {
            *error = "option " + std::string(option) + " is given more than once";
            return false;
        }
        if (option == "--windowed" || option == "--fullscreen") {
            // The start-up question asks about full screen, so a window is its No and full screen
            // its Yes.
            options.answer = option == "--windowed" ? kit::kAnswerNo : kit::kAnswerYes;
            ++answerOptions;
            continue;
        }
        if (option == "--headless") {
            options.headless = true;
            continue;
        }
        const bool takesValue = option == "--frames" || option == "--answer" || option == "--input" ||
                                option == "--seed" || option == "--dump-frames" || option == "--dump-at";
        if (!takesValue) {
            *error = option.starts_with("-") ? "unknown option " + std::string(option)
                                             : "unexpected argument " + std::string(option);
            return false;
        }
        if (i + 1 >= argc) {
            *error = "option " + std::string(option) + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        bool valid = true;
        if (option == "--frames") {
            valid = ParseFrameNumber(value, &options.frames);
        } else if (option == "--answer") {
            valid = ParseAnswer(value, &options.answer);
            // Counted together with --windowed and --fullscreen, so any two of the three clash
            // below.
            ++answerOptions;
        } else if (option == "--input") {
            options.inputPath = value;
            valid = !value.empty();
        } else if (option == "--seed") {
            valid = ParseSeed(value, &options.seed);
        } else if (option == "--dump-frames") {
            options.dumpFolder = value;
            valid = !value.empty();
        } else {
            valid = FrameList::Parse(value, &options.dumpAt);
        }
        if (!valid) {
            *error = "invalid value '" + value + "' for " + std::string(option);
            return false;
        }
    }

    // Checked only after the loop, so the order of the options does not matter; only the first
    // failing check is reported.
    if (answerOptions > 1) {
        *error = "choose only one of --windowed, --fullscreen and --answer";
    } else if (seen.count("--answer") && !options.headless) {
        *error = "--answer needs --headless";
    } else if (seen.count("--input") && !options.headless) {
        *error = "--input needs --headless";
    } else if (seen.count("--seed") && !options.headless) {
        *error = "--seed needs --headless";
    } else if (seen.count("--dump-frames") != seen.count("--dump-at")) {
        *error = "--dump-frames and --dump-at go together";
    } else {
        *out = std::move(options);
        return true;
    }
    return false;
}

std::string UsageText() {
    return R"(Usage: vorla [options]

vorla ostrevane, a single-player arcade game. Without options it asks whether to start full screen.

Options:
  --windowed          start in a 640x480 window without asking
  --fullscreen        start full screen without asking
  --headless          run without window, sound device or frame pacing (tests and tools)
  --frames N          close the window after N frames (N >= 1)
  --answer ANSWER     with --headless: the start-up question's answer: yes, no (the default) or cancel
  --input FILE        with --headless: keys and pad buttons held in each frame, from a script file
  --seed N            with --headless: key the game's own generator with N (0 to 4294967295) instead of
                      the clock, so every live play has the same seed
  --dump-frames DIR   write the frames chosen by --dump-at as DIR/frame-NNNNNN.png
  --dump-at LIST      frame numbers counted from 1 and ranges, e.g. 1,60,900-910
  -h, --help          show this text

Exit codes:
  0    the game ended (the window was closed, or Exit was chosen)
  1    the start-up question was cancelled
  2    the command line is wrong, or a file it names cannot be used
  3    the game stopped on an unexpected error (written to Log.txt)
  4    a frame chosen by --dump-at could not be written
  255  the window could not be opened
)";
}
