// The recorder's parts: what a demo must show, the replay file it writes, the trace file, a live play's
// recording played back by the title frame for frame, and the automatic player getting out of the way of
// a death that standing still would meet.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "frontend/records/replay_file.h"
#include "tests/framework/work_folder.h"
#include "tools/record_demo/attract_loop.h"
#include "tools/record_demo/demo_bot.h"
#include "tools/record_demo/demo_recorder.h"
#include "tools/record_demo/demo_theme.h"
#include "tools/record_demo/demo_watch.h"
#include "tools/record_demo/fork_trials.h"
#include "tools/record_demo/game_folder.h"
#include "tools/record_demo/live_play.h"
#include "tools/record_demo/trace_file.h"

namespace {

// Looks a spec up by its key and dereferences the result directly; the keys used in this file are
// "act", "pas" and "gr".
const DemoSpec& Spec(const char* key) { return *FindDemoSpec(key); }

// A demo that shows everything its DemoSpec asks.
DemoOutcome Served(const DemoSpec& spec) {
    // The outcome starts from its defaults, and only the fields that a spec's demands test are
    // filled in.
    DemoOutcome outcome;
    // The full kDemoFrames length, so no case is refused for stopping early unless it changes
    // frames itself.
    outcome.frames = kDemoFrames;
    outcome.mode = spec.mode;
    // The spec's own mode is reached exactly at spec.modeBy, the frame the spec allows. The cases
    // then push it later or set it to -1.
    outcome.firstFrameIn[static_cast<size_t>(spec.mode)] = spec.modeBy;
    // One of each showpiece is enough to count as shown. The cases set a count back to 0 to make
    // it lack.
    outcome.redBroken = outcome.passiveRings = outcome.reflections = 1;
    return outcome;
}

// Each case starts from Served, changes one thing and expects the message DemoShortfall gives for
// it. An empty message means nothing is lacking.
TEST(DemoShortfallTest, NamesWhatADemoLacks) {
    struct Case {
        const char* key;
        void (*change)(DemoOutcome&);
        bool showpieceNeeded;
        std::string expected;
    };
    // The last two cases differ only in showpieceNeeded. With it false, a demo with no reflections
    // lacks nothing.
    const Case cases[] = {
        {"act", [](DemoOutcome&) {}, true, ""},
        {"act", [](DemoOutcome& o) { o.alive = false; o.frames = 700; }, true, "the player died at frame 700"},
        {"pas", [](DemoOutcome& o) { o.frames = 2100; }, true, "the play stopped at frame 2100"},
        {"pas", [](DemoOutcome& o) { o.firstFrameIn[2] = -1; }, true, "mode 2 never reached"},
        {"gr", [](DemoOutcome& o) { o.firstFrameIn[3] = 1501; }, true, "mode 3 reached only at frame 1501"},
        {"act", [](DemoOutcome& o) { o.mode = 2; }, true, "ended in mode 2"},
        {"act", [](DemoOutcome& o) { o.redBroken = 0; }, true, "no red gem broken"},
        {"pas", [](DemoOutcome& o) { o.passiveRings = 0; }, true, "no passive ring"},
        {"gr", [](DemoOutcome& o) { o.reflections = 0; }, true, "no laser thrown back"},
        {"gr", [](DemoOutcome& o) { o.reflections = 0; }, false, ""},
    };
    for (const Case& c : cases) {
        // A fresh outcome for every case, so one case's change never carries into the next.
        DemoOutcome outcome = Served(Spec(c.key));
        c.change(outcome);
        EXPECT_EQ(DemoShortfall(Spec(c.key), outcome, c.showpieceNeeded), c.expected) << c.key << ": " << c.expected;
    }
}

// Writes a replay from a hand-built recording, then reads it back through the game's own replay
// reader.
TEST(DemoFilesTest, TheReplayHoldsTheDemosNameLevelsScoreAFixedDateTheSeedAndTheEvents) {
    WorkFolder folder;
    DemoRecording recording;
    recording.seed = 8388606;
    recording.version = 1020;
    // Four events, two of them sharing a first field, so the file's event list must keep repeated
    // values in order.
    recording.events = {{0, 0}, {12, 2}, {30, 4}, {31, 4}};
    recording.outcome.score = 727261;
    recording.outcome.activeLevel = 14;
    recording.outcome.passiveLevel = 3;
    ASSERT_TRUE(WriteDemoReplay("pas.rep", Spec("pas").name, recording));
    // A 116-byte head plus 5 bytes per event: with 4 events that gives 116 + 20 = 136 bytes.
    EXPECT_EQ(std::filesystem::file_size("pas.rep"), 116u + 5u * 4u);

    ReplayHead head;
    std::deque<InputEvent> events;
    ASSERT_EQ(ReadReplayFile("pas.rep", &head, &events), ReplayStatus::kRead);
    EXPECT_EQ(head.version, 1020);
    EXPECT_EQ(head.seed, 8388606);
    EXPECT_EQ(events, recording.events);
    EXPECT_EQ(head.record.score, 727261);
    EXPECT_EQ(head.record.activeLevel, 14);
    EXPECT_EQ(head.record.passiveLevel, 3);
    // The spec's name fills the first three of the five name cells. The last two stay
    // default-constructed.
    const NameChar pas[5] = {{7, 2, 0}, {1, 1, 0}, {1, 3, 0}, {}, {}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(head.record.name[i], pas[i]) << "cell " << i;
    EXPECT_EQ(head.date.year, 2026);
    EXPECT_EQ(head.date.month, 12);

    // The same recording gives the same bytes.
    ASSERT_TRUE(WriteDemoReplay("again.rep", Spec("pas").name, recording));
    EXPECT_EQ(WorkFolder::Read("again.rep"), WorkFolder::Read("pas.rep"));
}

TEST(DemoFilesTest, TracesReadBackAndTornOnesAreRefused) {
    WorkFolder folder;
    TraceFile trace;
    trace.clock = 1796083200;
    for (uint32_t f = 0; f < 4; ++f) {
        PlayFingerprint frame;
        // Some groups change every frame, some now and then, one never.
        for (int g = 1; g < kPlayGroups; ++g) frame.groups[static_cast<size_t>(g)] = g % 2 ? f : f / 2 * 0x89ABCDEFu;
        trace.frames.push_back(frame);
    }
    // The all-ones value in the last group of the last frame checks that the top of a group's
    // range survives the round trip.
    trace.frames.back().groups.back() = ~0u;
    ASSERT_TRUE(WriteTraceFile("t.trace", trace));
    TraceFile read;
    ASSERT_TRUE(ReadTraceFile("t.trace", &read));
    EXPECT_EQ(read.clock, trace.clock);
    EXPECT_TRUE(read.frames == trace.frames);

    const std::string whole = WorkFolder::Read("t.trace");
    const std::vector<uint8_t> bytes(whole.begin(), whole.end());
    // Drops the given number of bytes from the end of the written file.
    const auto cut = [&](size_t from_end) { return std::vector<uint8_t>(bytes.begin(), bytes.end() - from_end); };
    // Each copy is altered in one way below, and each alteration must be refused on reading.
    std::vector<uint8_t> longer = bytes, otherGroups = bytes, aFrameMore = bytes, farMoreFrames = bytes;
    longer.push_back(0);
    // Byte 0 is set to a group count one short of kPlayGroups.
    otherGroups[0] = kPlayGroups - 1;
    // Per its label, byte 8 is made to claim 5 frames where four were written. Setting bytes 8 and
    // 9 to 0xFF makes the claim far larger than the file's bytes.
    aFrameMore[8] = 5;
    farMoreFrames[8] = farMoreFrames[9] = 0xFF;
    const std::pair<const char*, std::vector<uint8_t>> refused[] = {
        {"torn in a group", cut(1)},
        {"no head", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 11)},
        {"more than its frames", longer},
        {"another set of groups", otherGroups},
        {"a frame more than it holds", aFrameMore},
        {"more frames than its bytes could hold", farMoreFrames},
    };
    for (const auto& [what, file] : refused) {
        WorkFolder::Write("bad.trace", file);
        EXPECT_FALSE(ReadTraceFile("bad.trace", &read)) << what;
    }
    // A file that does not exist is refused like a torn one.
    EXPECT_FALSE(ReadTraceFile("missing.trace", &read));
}

// Up and down the field, attacking every 25 frames.
uint32_t Pattern(int frame) {
    // An attack on frames 0, 25, 50 and so on. Down for frames 0-39, up for 40-79, and so on.
    // Right for frames 90-179, 270-359 and so on. Frame 100, for example, attacks, moves down and
    // moves right.
    const uint32_t attack = frame % 25 == 0 ? LivePlay::kButton1 : 0u;
    return attack | (frame / 40 % 2 ? LivePlay::kUp : LivePlay::kDown) | (frame / 90 % 2 ? LivePlay::kRight : 0u);
}

TEST(LivePlayTest, ARecordingWrittenAsADemoPlaysBackThroughTheTitleFrameForFrame) {
    ScratchFolder folder;
    DemoRecording recording;
    {
        // Plays at most 400 frames and stops early if the player dies. The block ends the play
        // before the attract loop is built.
        LivePlay play(4242);
        for (int frame = 0; frame < 400 && play.Alive(); ++frame) play.Frame(Pattern(frame));
        ASSERT_GT(play.FrameCount(), 100) << "a play long enough to mean something";
        recording.seed = play.Seed();
        recording.version = play.Version();
        recording.events = play.Events();
        recording.outcome = play.Watch().Outcome();
        recording.trace = play.Watch().Trace();
    }
    EXPECT_EQ(recording.events.front(), (InputEvent{0, 0})) << "a recording starts from no keys";
    EXPECT_GT(recording.events.size(), 10u);
    ASSERT_TRUE(WriteDemoReplay("act.rep", Spec("act").name, recording));
    // Stages the written act.rep into the scratch folder's game files so that the title plays it
    // as a demo.
    StageGameFiles({}, {{folder.Path() / "act.rep", "act.rep"}});

    std::optional<DemoShown> shown;
    AttractLoop game(0);
    // Runs up to 4000 updates and keeps the demo the loop hands to the callback.
    game.Run(4000, [&](const DemoShown& demo) {
        shown = demo;
        return false;
    });
    ASSERT_TRUE(shown);
    // The shown trace may run past the recorded play. Only the frames the live play recorded are
    // compared, so it is cut to that length first.
    ASSERT_GE(shown->trace.size(), recording.trace.size());
    shown->trace.resize(recording.trace.size());
    EXPECT_EQ(TraceDifference(recording.trace, shown->trace), "");
}

TEST(DemoBotTest, GetsOutOfTheWayOfADeathThatStandingStillMeets) {
    ScratchFolder folder;
    LivePlay play(77);
    // When standing still from the start dies, found on a copy of the play.
    const int death = ForkTrials<int>(
        1,
        [&](int) {
            while (play.Alive() && play.FrameCount() < kDemoFrames) play.Frame(0);
            return play.FrameCount();
        },
        1)[0];
    ASSERT_LT(death, kDemoFrames) << "a seed on which standing still dies";
    while (play.FrameCount() < death - 12) play.Frame(0);

    // A few decisions: every one forks hundreds of copies, which the sanitizers make slow.
    DemoBot bot(Spec("pas"), BotOptions{6, 30, 4});
    while (play.Alive() && play.FrameCount() < death + 24) bot.PlayDecision(play);
    EXPECT_TRUE(play.Alive()) << "died at frame " << play.FrameCount() << ", standing still died at " << death;
}

}  // namespace
