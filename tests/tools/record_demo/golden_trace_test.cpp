// The golden traces kept in data/trace hold the game to the order of every frame, which recording and playback
// share: each committed demo played through the title, and the recorded play played back from its replay file
// and played live again with the keys of that file and its pause, must follow its trace frame for frame, field
// group for field group. A failure names the first frame and the groups that part there. When the change is
// meant, make the traces anew: ninja -C <build> traces.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "frontend/records/replay_file.h"
#include "kit/input/pad_key_table.h"
#include "play/drev.h"
#include "tests/tools/record_demo/demo_folder.h"
#include "tools/record_demo/attract_loop.h"
#include "tools/record_demo/golden_traces.h"
#include "tools/record_demo/trace_file.h"

namespace {

std::string InTraces(const std::string& name) {
    return (std::filesystem::path(VORLA_SOURCE_DIR) / "data" / "trace" / name).string();
}

constexpr char kMakeAnew[] = "if the change is meant, make the traces anew: ninja traces";

class DemoTraceTest : public testing::TestWithParam<DemoSpec> {};

TEST_P(DemoTraceTest, PlaysThroughTheTitleAsTraced) {
    const DemoSpec& spec = GetParam();
    TraceFile golden;
    ASSERT_TRUE(ReadTraceFile(InTraces(DemoTraceName(spec)), &golden));
    const std::optional<DemoShown> shown = PlayDemoThroughTheTitle(spec, demo_test::CommittedDemos(), {});
    ASSERT_TRUE(shown) << "the title never played its demo";
    EXPECT_EQ(TraceDifference(golden.frames, shown->trace), "") << kMakeAnew;
}

INSTANTIATE_TEST_SUITE_P(CommittedDemos, DemoTraceTest, testing::ValuesIn(DemoSpecs()),
                         [](const testing::TestParamInfo<DemoSpec>& info) { return std::string(info.param.key); });

TEST(RecordedPlayShortfallTest, NamesWhatTheRecordedPlayLacks) {
    struct Case {
        void (*change)(TracedPlay&);
        std::string expected;
    };
    const Case cases[] = {
        {[](TracedPlay&) {}, ""},
        {[](TracedPlay& p) { p.recording.outcome.firstFrameIn[2] = -1; }, "mode 2 never reached"},
        {[](TracedPlay& p) { p.recording.outcome.doubleLevelUps = 0; }, "no double level-up"},
        {[](TracedPlay& p) { p.recording.outcome.resetsAtSpawns = 0; },
         "no mode reset in a frame where a spawn falls due"},
        {[](TracedPlay& p) { p.stillPictures = 0; }, "never paused"},
        {[](TracedPlay& p) { p.recording.outcome.alive = true; }, "the player never died"},
        {[](TracedPlay& p) { p.exit = PlayExit::kReplaySelect; }, "the game over did not hand over to name entry"},
    };
    for (const Case& c : cases) {
        TracedPlay play;
        play.recording.outcome.firstFrameIn = {0, 500, 900, 1500};
        play.recording.outcome.doubleLevelUps = 1;
        play.recording.outcome.resetsAtSpawns = 1;
        play.recording.outcome.alive = false;
        play.stillPictures = 36;
        play.exit = PlayExit::kName;
        c.change(play);
        EXPECT_EQ(RecordedPlayShortfall(play), c.expected) << c.expected;
    }
}

// The keys a recording held in the given update of the play input.
uint32_t HeldAt(const std::deque<InputEvent>& events, uint32_t update) {
    uint32_t held = events.front().value;
    for (size_t i = 1; i < events.size() && events[i].value <= update; ++i) held ^= 1u << events[i].bit;
    return held;
}

TEST(RecordedPlayTraceTest, PlayedBackAndPlayedLiveWithItsPauseItFollowsItsTrace) {
#if defined(__SANITIZE_ADDRESS__)
    // Two long plays with their game overs, slow under the sanitizers, which the replay test's live play and
    // playback already take through the same scene.
    GTEST_SKIP() << "long under the sanitizers";
#endif
    ScratchFolder folder;
    TraceFile golden;
    ASSERT_TRUE(ReadTraceFile(InTraces(kRecordedPlayTrace), &golden));
    const std::string replay = InTraces(kRecordedPlayReplay);
    ReplayHead head;
    std::deque<InputEvent> events;
    ASSERT_EQ(ReadReplayFile(replay, &head, &events), ReplayStatus::kRead);
    ASSERT_GE(events.size(), 2u);
    // The press that started the play, let go at once: a change of keys in the play's first update.
    EXPECT_EQ(events[0].value, kit::PAD_INPUT_1);
    EXPECT_EQ(HeldAt(events, 0) & kit::PAD_INPUT_1, 0u);

    const TracedPlay playback = RunPlayback(replay);
    EXPECT_EQ(TraceDifference(golden.frames, playback.recording.trace), "") << "played back; " << kMakeAnew;
    EXPECT_EQ(playback.exit, PlayExit::kReplaySelect);

    const TracedPlay live = RunLivePlay(
        golden.clock, events.front().value, [&](const Drev& play) { return HeldAt(events, play.playInput->frame); },
        kRecordedPlayPauseAfter);
    EXPECT_EQ(live.recording.seed, head.seed) << "the fixed clock no longer gives the play its seed";
    EXPECT_EQ(TraceDifference(golden.frames, live.recording.trace), "") << "played live; " << kMakeAnew;
    EXPECT_TRUE(live.recording.events == events) << "the live play recorded other changes of its keys";
    EXPECT_EQ(RecordedPlayShortfall(live), "");
    EXPECT_EQ(live.recording.outcome.score, head.record.score);
}

}  // namespace
