#include "tools/record_demo/demo_recorder.h"

#include <fstream>
#include <iterator>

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

bool WriteDemoReplay(const std::string& path, const DemoSpec& spec, const DemoRecording& recording) {
    ReplayHead head;
    head.version = recording.version;
    head.record.score = recording.outcome.score;
    for (int i = 0; i < ScoreRecord::kNameLength; ++i) head.record.name[i] = spec.name[static_cast<size_t>(i)];
    head.record.activeLevel = recording.outcome.activeLevel;
    head.record.passiveLevel = recording.outcome.passiveLevel;
    head.date = kDemoDate;
    head.seed = recording.seed;
    return WriteReplayFile(path, head, recording.events);
}

bool WriteTrace(const std::string& path, const std::vector<uint64_t>& trace) {
    std::ofstream out(path, std::ios::binary);
    for (uint64_t word : trace) {
        for (int i = 0; i < 8; ++i) out.put(static_cast<char>(word >> (8 * i)));
    }
    return static_cast<bool>(out.flush());
}

bool ReadTrace(const std::string& path, std::vector<uint64_t>* trace) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() % 8 != 0) return false;
    trace->clear();
    for (size_t at = 0; at < bytes.size(); at += 8) {
        uint64_t word = 0;
        for (int i = 0; i < 8; ++i) word |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        trace->push_back(word);
    }
    return true;
}
