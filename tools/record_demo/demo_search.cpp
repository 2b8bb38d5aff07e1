/*
 * Searches consecutive seeds for a recording that serves its demo and confirms it through a fresh
 * run of this program. RecordAndCheck runs Attempt for each seed in a scratch folder, taking the
 * first seed that serves everything, or else, when the spec does not need its showpiece, the first
 * that serves all but that. It then runs itself again with --check on that seed's replay and
 * trace, and copies the replay to the output folder only if that run exits 0. CheckDemo does the
 * checking: it plays the replay through the title and compares the outcome and trace with the
 * recording.
 */
#include "tools/record_demo/demo_search.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>

#include "tools/record_demo/attract_loop.h"
#include "tools/record_demo/demo_recorder.h"
#include "tools/record_demo/demo_watch.h"
#include "tools/record_demo/fork_trials.h"
#include "tools/record_demo/game_folder.h"
#include "tools/record_demo/trace_file.h"

namespace fs = std::filesystem;

namespace {

// How far a play got: 0 short of the demo's needs, 1 all but its show event, 2 everything.
enum Served { kShort = 0, kWithoutShowpiece = 1, kEverything = 2 };

std::string Describe(const DemoOutcome& outcome) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "frames %d, modes first at %d/%d/%d, red broken %d, passive rings %d, reflections %d, score %lld",
                  outcome.frames, outcome.firstFrameIn[1], outcome.firstFrameIn[2], outcome.firstFrameIn[3],
                  outcome.redBroken, outcome.passiveRings, outcome.reflections,
                  static_cast<long long>(outcome.score));
    return text;
}

// RecordAndCheck rebuilds this stem to find the files that the chosen attempt wrote.
std::string AttemptStem(const DemoSpec& spec, int32_t seed) {
    return std::string(spec.key) + "-" + std::to_string(seed);
}

// One seed in a copy of this process: the play, and for a play that serves, its replay and trace in the
// current folder.
Served Attempt(const DemoSpec& spec, int32_t seed, const BotOptions& options) {
    const std::vector<Served> results = ForkTrials<Served>(
        1,
        [&](int) {
            const auto start = std::chrono::steady_clock::now();
            const DemoRecording recording = RecordDemo(spec, seed, options);
            // The check with true includes the showpiece; a play that fails it but passes the
            // check with false counts as kWithoutShowpiece.
            const std::string missing = DemoShortfall(spec, recording.outcome, true);
            Served served = missing.empty() ? kEverything : kShort;
            if (!missing.empty() && DemoShortfall(spec, recording.outcome, false).empty()) served = kWithoutShowpiece;
            const std::string stem = AttemptStem(spec, seed);
            // A failed write demotes the seed to kShort, so it is never chosen.
            if (served != kShort && !(WriteDemoReplay(stem + ".rep", spec.name, recording) &&
                                      WriteTraceFile(stem + ".trace", TraceFile{0, recording.trace}))) {
                std::printf("%s seed %d: cannot write its files\n", spec.key, seed);
                served = kShort;
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("%s seed %d: %s (%s; %.1f s)\n", spec.key, seed, missing.empty() ? "serves" : missing.c_str(),
                        Describe(recording.outcome).c_str(), seconds);
            std::fflush(stdout);
            return served;
        },
        1, kShort);
    return results[0];
}

// Runs this program again with the arguments; gives its exit code.
int RunSelf(const std::vector<std::string>& args) {
    // Flushing before fork keeps the child from printing the parent's pending output a second
    // time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        static char self[] = "record_demo";
        argv.push_back(self);
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        // execv runs this same executable through /proc/self/exe; if it fails, _exit leaves
        // without running the copied process's exit handlers.
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    int status = 0;
    // A failed fork or wait gives 127 and a child killed by a signal gives 128, and both fail the
    // check.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace

bool RecordAndCheck(const DemoSpec& spec, const SearchOptions& options) {
    ScratchFolder scratch;
    const auto start = std::chrono::steady_clock::now();
    std::optional<int32_t> chosen;
    std::optional<int32_t> fallback;
    // A fallback is only remembered, so later seeds can still serve everything.
    for (int i = 0; i < options.seeds && !chosen; ++i) {
        const int32_t seed = options.firstSeed + i;
        const Served served = Attempt(spec, seed, options.bot);
        if (served == kEverything) chosen = seed;
        if (served == kWithoutShowpiece && !spec.showpieceNeeded && !fallback) fallback = seed;
    }
    if (!chosen) chosen = fallback;
    if (!chosen) {
        std::printf("%s: no seed from %d to %d served\n", spec.key, options.firstSeed,
                    options.firstSeed + options.seeds - 1);
        return false;
    }
    const fs::path stem = scratch.Path() / AttemptStem(spec, *chosen);
    std::vector<std::string> args = {"--check", spec.key, "--replay", stem.string() + ".rep",
                                     "--trace", stem.string() + ".trace"};
    if (!options.gameFiles.empty()) {
        args.push_back("--game-files");
        args.push_back(options.gameFiles.string());
    }
    // The check runs in a fresh process, so the replay plays from start-up without this process's
    // state.
    if (RunSelf(args) != 0) {
        std::printf("%s: the play back of seed %d failed its check\n", spec.key, *chosen);
        return false;
    }
    fs::create_directories(options.out);
    fs::copy_file(stem.string() + ".rep", options.out / spec.FileName(), fs::copy_options::overwrite_existing);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: seed %d written to %s (%.1f s in all)\n", spec.key, *chosen,
                (options.out / spec.FileName()).string().c_str(), seconds);
    return true;
}

// Checks in order and gives the first failure: no demo, the wrong file, a shortfall without the
// showpiece, no return to the title, then a trace difference; an empty string means the demo
// passed.
std::string CheckDemo(const DemoSpec& spec, const fs::path& replay, const std::vector<PlayFingerprint>& trace,
                      const fs::path& gameFiles) {
    const std::optional<DemoShown> shown = PlayDemoThroughTheTitle(spec, {{replay, spec.FileName()}}, gameFiles);
    if (!shown) return "the title never played the demo";
    if (shown->path != spec.GamePath()) return "the title played " + shown->path;
    const std::string missing = DemoShortfall(spec, shown->outcome, false);
    if (!missing.empty()) return missing;
    if (!shown->backToTitle) return "the demo did not hand back to the title";
    const std::string parting = TraceDifference(trace, shown->trace);
    return parting.empty() ? "" : "the play back parts from the recording: " + parting;
}
