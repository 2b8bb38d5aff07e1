// The recorder runs the game's start-up in scratch folders without the game data (its plays need no
// pictures or sounds), or with nothing but the demo it checks. None of those runs names the data it cannot
// read: not on standard error, where such lines would bury the recorder's own report, nor in the game's log.
// Where a player runs the game, the start-up still names it (tests/scenes/start/scripts/data_check_run.sh).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/framework/work_folder.h"
#include "tools/record_demo/attract_loop.h"
#include "tools/record_demo/game_folder.h"
#include "tools/record_demo/live_play.h"
#include "tools/record_demo/traced_play.h"

namespace {

TEST(RecorderStartUpTest, NamesNoUnreadableGameData) {
    struct Case {
        const char* run;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"a live play in a folder without file/", [] { const LivePlay play(1); }},
        {"a playback in a folder without file/", [] { RunPlayback("missing.rep"); }},
        {"the attract loop over a file/ without data",
         [] {
             StageGameFiles({}, {});
             const AttractLoop game(0);
         }},
    };
    for (const Case& c : cases) {
        const ScratchFolder folder;
        testing::internal::CaptureStderr();
        c.start();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("game data"), std::string::npos) << c.run << ":\n" << said;
        EXPECT_EQ(WorkFolder::CountIn("Log.txt", "game data"), 0) << c.run << ":\n" << WorkFolder::Read("Log.txt");
    }
}

}  // namespace
