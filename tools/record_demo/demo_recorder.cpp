/*
 * Runs a LivePlay from a seed, with the bot deciding until the player dies or kDemoFrames is
 * reached. It gathers the seed, version, events, outcome and trace into a DemoRecording, and
 * WriteDemoReplay turns that into a replay header for the game's writer.
 */
#include "tools/record_demo/demo_recorder.h"

#include "frontend/records/replay_file.h"
#include "tools/record_demo/live_play.h"

namespace {

// The date every demo is saved with, so that recording again gives the same bytes.
constexpr kit::DateTimeRecord kDemoDate{2026, 12, 1, 12, 0, 0};

}  // namespace

DemoRecording RecordDemo(const DemoSpec& spec, int32_t seed, const BotOptions& options) {
    LivePlay play(seed);
    DemoBot bot(spec, options);
    while (play.Alive() && play.FrameCount() < kDemoFrames) bot.PlayDecision(play);
    DemoRecording recording;
    recording.seed = play.Seed();
    recording.version = play.Version();
    recording.events = play.Events();
    recording.outcome = play.Watch().Outcome();
    recording.trace = play.Watch().Trace();
    return recording;
}

bool WriteDemoReplay(const std::string& path, const std::array<NameChar, ScoreRecord::kNameLength>& name,
                     const DemoRecording& recording) {
    ReplayHead head;
    head.version = recording.version;
    // Score and levels are the ones the watch saw at the end of the recording.
    head.record.score = recording.outcome.score;
    for (int i = 0; i < ScoreRecord::kNameLength; ++i) head.record.name[i] = name[static_cast<size_t>(i)];
    head.record.activeLevel = recording.outcome.activeLevel;
    head.record.passiveLevel = recording.outcome.passiveLevel;
    head.date = kDemoDate;
    head.seed = recording.seed;
    return WriteReplayFile(path, head, recording.events);
}
