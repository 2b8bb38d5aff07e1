// The game binary left alone for 4000 frames, headless, with the game's data and the committed demos: the
// title, its first demo, the title again, then the window closes and the game ends with 0. The frame dumps
// show it: the second visit of the title draws the very picture of the first at the same update, and the
// demo between them draws another.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/framework/work_folder.h"
#include "tests/tools/record_demo/demo_folder.h"

namespace {

// The start-up is shown in frame 1 and the title draws update u (from 0) in frame u + 2; its 901st update
// hands over to the demo, whose 2101 updates are frames 903 to 3003; the next title draws update u in
// frame u + 3004.
constexpr int kTitleFrame = 102;
constexpr int kDemoFrame = 1500;
constexpr int kTitleAgainFrame = 3104;

std::string Dump(int frame) {
    char name[40];
    std::snprintf(name, sizeof name, "dumps/frame-%06d.png", frame);
    return name;
}

TEST(BinaryAttractTest, TheTitleItsFirstDemoAndTheTitleAgainIn4000Frames) {
    const std::filesystem::path game = std::filesystem::path(VORLA_BINARY_DIR) / "vorla";
    if (!demo_test::HaveGameFiles() || !std::filesystem::exists(game)) GTEST_SKIP() << "no game binary or data";
    ScratchFolder folder;
    demo_test::StageCommittedDemos(true);
    const std::string command = game.string() + " --headless --frames 4000 --dump-frames dumps --dump-at " +
                                std::to_string(kTitleFrame) + "," + std::to_string(kDemoFrame) + "," +
                                std::to_string(kTitleAgainFrame) + " > output.txt 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << WorkFolder::Read("output.txt");
    EXPECT_EQ(WEXITSTATUS(status), 0) << WorkFolder::Read("output.txt");

    const std::string title = WorkFolder::Read(Dump(kTitleFrame));
    const std::string demo = WorkFolder::Read(Dump(kDemoFrame));
    ASSERT_FALSE(title.empty());
    ASSERT_FALSE(demo.empty());
    EXPECT_EQ(WorkFolder::Read(Dump(kTitleAgainFrame)), title) << "the title again after the demo";
    EXPECT_NE(demo, title);
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution"), 0) << WorkFolder::Read("Log.txt");
}

}  // namespace
