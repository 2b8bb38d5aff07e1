// The attract loop left running: title, demo, title, the next demo, and so on for 30,000 frames under the
// sanitizers (a leak or a memory error fails the run), and for one round of the three demos in other
// builds. Every demo must come in its turn, live to its end in its mode and hand back to the title, and
// the game must log no complaint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/work_folder.h"
#include "tests/tools/record_demo/demo_folder.h"
#include "tools/record_demo/attract_loop.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int64_t kPasses = 30000;
#else
constexpr int64_t kPasses = 3 * (901 + kDemoFrames) + 10;
#endif

TEST(AttractSoakTest, TitlesAndDemosTakeTurnsWithoutAFault) {
    if (!demo_test::HaveGameFiles()) GTEST_SKIP() << "no game data in " << demo_test::GameFiles();
    ScratchFolder folder;
    demo_test::StageCommittedDemos(true);
    std::vector<DemoShown> demos;
    int64_t passes = 0;
    {
        AttractLoop game(0);
        EXPECT_TRUE(game.Run(kPasses, [&](const DemoShown& demo) {
            demos.push_back(demo);
            return true;
        }));
        passes = game.Passes();
    }
    EXPECT_EQ(passes, kPasses);
    // Each visit of the title and its demo take 901 + 2101 passes.
    ASSERT_EQ(demos.size(), static_cast<size_t>(kPasses / (901 + kDemoFrames)));
    for (size_t i = 0; i < demos.size(); ++i) {
        const DemoSpec& spec = DemoSpecs()[i % 3];
        SCOPED_TRACE("demo " + std::to_string(i) + ", " + spec.key);
        EXPECT_EQ(demos[i].path, spec.GamePath());
        EXPECT_TRUE(demos[i].backToTitle);
        EXPECT_EQ(DemoShortfall(spec, demos[i].outcome, spec.showpieceNeeded), "");
    }
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution"), 0) << WorkFolder::Read("Log.txt");
}

}  // namespace
