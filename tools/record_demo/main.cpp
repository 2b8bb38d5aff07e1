// record_demo: records the title's three attract demos with the game's own play scene and an automatic
// player, checks each by playing its file back through the title, and writes act.rep, pas.rep and gr.rep;
// or, with --traces, makes the golden traces anew.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tools/record_demo/demo_recorder.h"
#include "tools/record_demo/demo_search.h"
#include "tools/record_demo/demo_theme.h"
#include "tools/record_demo/golden_traces.h"
#include "tools/record_demo/trace_file.h"

namespace fs = std::filesystem;

namespace {

// Printed to stderr, with exit status 2, whenever Parse fails.
constexpr char kUsage[] =
    "usage: record_demo [--only act|pas|gr] [--out DIR] [--game-files DIR] [--first-seed N] [--seeds N]\n"
    "                   [--jobs N]\n"
    "       record_demo --traces DIR [--out DIR]\n"
    "Records the attract demos: for each, seeds are tried from --first-seed (default 1) until the automatic\n"
    "player's play shows what the demo must show (at most --seeds of them, default 40); the play is then\n"
    "played back through the title and must agree with the recording frame for frame. The replays go to\n"
    "--out (default: the current folder) as act.rep, pas.rep and gr.rep. --game-files names the game's\n"
    "data folder (a run folder's \"file\") for the play back; without it the play back runs with no pictures.\n"
    "--jobs: copies of the play run at once (default: one per processor).\n"
    "--traces: instead, writes the golden traces into DIR: every frame's fingerprint of each demo of --out,\n"
    "played through the title, and of the recorded play, made anew with its replay play.rep.\n";

// check, replay and trace serve the check run in a fresh process; traces selects the golden-trace
// mode.
struct Arguments {
    std::string only;
    SearchOptions search;
    // The check of one recorded demo, run in a fresh process.
    std::string check;
    std::string replay;
    std::string trace;
    std::string traces;  // the golden traces' folder
};

bool ParseNumber(const char* text, int* out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The whole text must be a base-10 number within the bounds, so "12x", "" and "-1" are all
    // rejected.
    if (end == text || *end != '\0' || value < 0 || value > 8388606) return false;
    *out = static_cast<int>(value);
    return true;
}

bool Parse(int argc, char** argv, Arguments* args) {
    args->search.out = fs::current_path();
    // hardware_concurrency may return 0, hence the floor of one job.
    args->search.bot.parallel = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Every option takes a value, so an option left without one at the end fails the whole
        // parse.
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        int number = 0;
        // An option whose value fails its test falls through to the last else and fails the parse,
        // for example "--seeds 0" or "--only xyz".
        if (option == "--only" && FindDemoSpec(value)) {
            args->only = value;
        } else if (option == "--out") {
            // Paths are made absolute against the starting folder, since later runs change the
            // current folder through ScratchFolder.
            args->search.out = fs::absolute(value);
        } else if (option == "--game-files") {
            args->search.gameFiles = fs::absolute(value);
        } else if (option == "--first-seed" && ParseNumber(value, &number)) {
            args->search.firstSeed = number;
        } else if (option == "--seeds" && ParseNumber(value, &number) && number > 0) {
            args->search.seeds = number;
        } else if (option == "--jobs" && ParseNumber(value, &number) && number > 0) {
            args->search.bot.parallel = number;
        } else if (option == "--check" && FindDemoSpec(value)) {
            args->check = value;
        } else if (option == "--replay") {
            args->replay = fs::absolute(value).string();
        } else if (option == "--trace") {
            args->trace = fs::absolute(value).string();
        } else if (option == "--traces") {
            args->traces = fs::absolute(value).string();
        } else {
            return false;
        }
    }
    // --check needs both --replay and --trace; the other modes ignore them.
    return args->check.empty() || (!args->replay.empty() && !args->trace.empty());
}

int Check(const Arguments& args) {
    // The pointer is not null because Parse accepted --check only with a known key.
    const DemoSpec& spec = *FindDemoSpec(args.check);
    TraceFile trace;
    if (!ReadTraceFile(args.trace, &trace)) {
        std::fprintf(stderr, "record_demo: cannot read %s\n", args.trace.c_str());
        return 1;
    }
    const std::string failure = CheckDemo(spec, args.replay, trace.frames, args.search.gameFiles);
    if (!failure.empty()) {
        std::printf("%s: %s\n", spec.key, failure.c_str());
        return 1;
    }
    std::printf("%s: played back through the title, frame for frame as recorded\n", spec.key);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, &args)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Modes are tried in order: check, then traces, then recording, so --check wins if both are
    // given.
    if (!args.check.empty()) return Check(args);
    // In traces mode, --out names the folder the demos are read from.
    if (!args.traces.empty()) return MakeGoldenTraces(args.search.out, args.traces) ? 0 : 1;
    bool all = true;
    for (const DemoSpec& spec : DemoSpecs()) {
        if (!args.only.empty() && args.only != spec.key) continue;
        // RecordAndCheck is called before the && so that every demo is still tried after one
        // fails.
        all = RecordAndCheck(spec, args.search) && all;
    }
    return all ? 0 : 1;
}
