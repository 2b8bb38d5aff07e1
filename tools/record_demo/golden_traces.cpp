/*
 * Builds the golden traces. First, each demo of a folder is played through the title and its trace
 * is written. Then wall clocks are tried for a live PlayBot play until one meets
 * RecordedPlayShortfall. That play's replay is written, played back and compared with the live
 * trace before the trace is kept. Every result is printed on stdout.
 */
#include "tools/record_demo/golden_traces.h"

#include <cstdio>

#include "kit/input/pad_key_table.h"
#include "play/drev.h"
#include "tools/record_demo/attract_loop.h"
#include "tools/record_demo/game_folder.h"
#include "tools/record_demo/play_bot.h"
#include "tools/record_demo/trace_file.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kFirstClock = 1796083200;  // 2026-12-01 00:00 UTC
// The clocks tried run from kFirstClock to kFirstClock + 199, the range the final message prints.
constexpr int kClocks = 200;                  // tried at most
// The recorded play's name: "play".
constexpr std::array<NameChar, ScoreRecord::kNameLength> kName = {{{7, 2, 0}, {3, 2, 0}, {1, 1, 0}, {7, 3, 0}, {}}};

bool TraceDemos(const fs::path& demoFolder, const fs::path& traceFolder) {
    bool all = true;
    for (const DemoSpec& spec : DemoSpecs()) {
        const std::optional<DemoShown> shown =
            PlayDemoThroughTheTitle(spec, {{demoFolder / spec.FileName(), spec.FileName()}}, {});
        // Only life, length and mode are asked here; the theme's event is not.
        std::string failure = !shown ? "the title never played it" : DemoShortfall(spec, shown->outcome, false);
        const fs::path path = traceFolder / DemoTraceName(spec);
        // Short-circuits, so a demo that failed gets no trace file.
        if (failure.empty() && !WriteTraceFile(path.string(), TraceFile{0, shown->trace})) {
            failure = "cannot write " + path.string();
        }
        if (failure.empty()) {
            std::printf("%s: %zu frames traced into %s\n", spec.key, shown->trace.size(), path.string().c_str());
        } else {
            std::printf("%s: %s\n", spec.key, failure.c_str());
            all = false;
        }
    }
    return all;
}

// The live play from one clock, its shortfall told.
TracedPlay TryClock(uint32_t clock) {
    PlayBot bot;
    TracedPlay live = RunLivePlay(
        clock, kit::PAD_INPUT_1, [&bot](const Drev& play) { return bot.Keys(play); }, kRecordedPlayPauseAfter);
    const std::string missing = RecordedPlayShortfall(live);
    std::printf("recorded play, clock %u: %s (%d frames, score %lld)\n", clock,
                missing.empty() ? "serves" : missing.c_str(), live.recording.outcome.frames,
                static_cast<long long>(live.recording.outcome.score));
    std::fflush(stdout);
    return live;
}

bool RecordThePlay(const fs::path& traceFolder) {
    // One folder serves every clock tried and is removed when the function returns.
    const ScratchFolder scratch;  // the game's log goes here
    for (uint32_t clock = kFirstClock; clock < kFirstClock + kClocks; ++clock) {
        const TracedPlay live = TryClock(clock);
        // A clock that does not serve is only reported (by TryClock), and the search goes on.
        if (!RecordedPlayShortfall(live).empty()) continue;
        const fs::path replay = traceFolder / kRecordedPlayReplay;
        const fs::path trace = traceFolder / kRecordedPlayTrace;
        // The replay is written before the check because the playback reads it from this file.
        if (!WriteDemoReplay(replay.string(), kName, live.recording)) {
            std::printf("recorded play: cannot write %s\n", replay.string().c_str());
            return false;
        }
        // An empty difference means every frame's fingerprint of the playback matched the live
        // recording.
        const std::string parting = TraceDifference(live.recording.trace, RunPlayback(replay.string()).recording.trace);
        if (!parting.empty()) {
            std::printf("recorded play: its playback parts from it: %s\n", parting.c_str());
            return false;
        }
        // The serving clock is stored with the trace, while the demo traces store 0.
        if (!WriteTraceFile(trace.string(), TraceFile{clock, live.recording.trace})) {
            std::printf("recorded play: cannot write %s\n", trace.string().c_str());
            return false;
        }
        std::printf("recorded play: clock %u written to %s and %s\n", clock, replay.string().c_str(),
                    trace.string().c_str());
        // Returns at the first clock that serves; a write or playback failure after that ends the
        // search without trying further clocks.
        return true;
    }
    std::printf("recorded play: no clock from %u to %u served\n", kFirstClock, kFirstClock + kClocks - 1);
    return false;
}

}  // namespace

std::string DemoTraceName(const DemoSpec& spec) { return std::string(spec.key) + ".trace"; }

std::string RecordedPlayShortfall(const TracedPlay& play) {
    const DemoOutcome& outcome = play.recording.outcome;
    // DemoOutcome starts with mode 0 at frame 0, so only modes 1 to 3 can fail here.
    for (int mode = 0; mode < 4; ++mode) {
        if (outcome.firstFrameIn[static_cast<size_t>(mode)] < 0) {
            return "mode " + std::to_string(mode) + " never reached";
        }
    }
    if (outcome.doubleLevelUps == 0) return "no double level-up";
    // Where a laser's reset of the mode and the spawns stand in a frame shows only when they meet.
    if (outcome.resetsAtSpawns == 0) return "no mode reset in a frame where a spawn falls due";
    if (play.stillPictures == 0) return "never paused";
    // The recorded play must end in death, so a player still alive fails.
    if (outcome.alive) return "the player never died";
    if (play.exit != PlayExit::kName) return "the game over did not hand over to name entry";
    return "";
}

bool MakeGoldenTraces(const fs::path& demoFolder, const fs::path& traceFolder) {
    fs::create_directories(traceFolder);
    const bool demos = TraceDemos(demoFolder, traceFolder);
    // The demos are traced first, and the recorded play is still made when a demo failed; both
    // must succeed for true.
    return RecordThePlay(traceFolder) && demos;
}
