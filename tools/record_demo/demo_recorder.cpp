#include "tools/record_demo/demo_recorder.h"

#include <fstream>
#include <iterator>

#include "frontend/records/replay_file.h"
#include "kit/system/little_endian.h"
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
    std::vector<uint8_t> bytes(trace.size() * 8);
    for (size_t i = 0; i < trace.size(); ++i) kit::StoreU64(bytes.data() + 8 * i, trace[i]);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

bool ReadTrace(const std::string& path, std::vector<uint64_t>* trace) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() % 8 != 0) return false;
    trace->clear();
    for (size_t at = 0; at < bytes.size(); at += 8) {
        trace->push_back(kit::LoadU64(reinterpret_cast<const uint8_t*>(bytes.data() + at)));
    }
    return true;
}
