// The committed attract demos, each played the way the game plays it: the start-up, 900 updates of the
// title, the demo from its file, back to the title. Each must live to its end, reach and hold its mode,
// show its event and finish with the score and levels its file was recorded with. When a change to the
// play makes one fail, record the demos anew: ninja -C <build> demos.
//
// A play never depends on its pictures, so the demos run without them here (no pixels to draw); one demo
// is played with and without the game's pictures to hold the game to that.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/records/replay_file.h"
#include "tests/tools/record_demo/demo_folder.h"
#include "tools/record_demo/attract_loop.h"

namespace {

// The demo of the title's turn, in a scratch folder laid out with the committed demos and, when withData,
// the game's data.
std::optional<DemoShown> PlayThroughTheTitle(const DemoSpec& spec, bool withData) {
    return PlayDemoThroughTheTitle(spec, demo_test::CommittedDemos(), demo_test::GameFilesOrNone(withData));
}

class DemoPlaybackTest : public testing::TestWithParam<DemoSpec> {};

TEST_P(DemoPlaybackTest, PlaysThroughTheTitleToItsEndAsRecorded) {
    const DemoSpec& spec = GetParam();
    ReplayHead recorded;
    ASSERT_EQ(ReadReplayFile(demo_test::CommittedDemo(spec).string(), &recorded, nullptr), ReplayStatus::kRead);

    const std::optional<DemoShown> shown = PlayThroughTheTitle(spec, false);
    ASSERT_TRUE(shown) << "the title never played its demo";
    EXPECT_EQ(shown->path, spec.GamePath());
    EXPECT_TRUE(shown->backToTitle);
    const DemoOutcome& outcome = shown->outcome;
    EXPECT_EQ(DemoShortfall(spec, outcome, spec.showpieceNeeded), "")
        << "the demo no longer plays as recorded: record the demos anew";
    EXPECT_EQ(outcome.frames, kDemoFrames);
    EXPECT_EQ(outcome.score, recorded.record.score) << "the play parted from its recording";
    EXPECT_EQ(outcome.activeLevel, recorded.record.activeLevel);
    EXPECT_EQ(outcome.passiveLevel, recorded.record.passiveLevel);
}

TEST(DemoPicturesTest, TheGamesPicturesChangeNothingInADemo) {
    if (!demo_test::HaveGameFiles()) GTEST_SKIP() << "no game data in " << demo_test::GameFiles();
    const DemoSpec& spec = *FindDemoSpec("gr");  // lasers, their flashes, bursts and rings
    const std::optional<DemoShown> with = PlayThroughTheTitle(spec, true);
    const std::optional<DemoShown> without = PlayThroughTheTitle(spec, false);
    ASSERT_TRUE(with && without);
    EXPECT_EQ(TraceDifference(without->trace, with->trace), "");
}

INSTANTIATE_TEST_SUITE_P(CommittedDemos, DemoPlaybackTest, testing::ValuesIn(DemoSpecs()),
                         [](const testing::TestParamInfo<DemoSpec>& info) { return std::string(info.param.key); });

}  // namespace
