// The order inside one play frame: the drawing before the step, the mode reset before the spawns, the
// spawns before the frame number rises, and a demo's end before the player's death. Recording and playback
// share this order, so a replay would not notice a change to it; each rule is held here on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/records/replay_file.h"
#include "tests/play/drev_fixture.h"

namespace {

using play_test::DrevTest;

// The background's 180th drawing draws 280; frame 0's spawns draw for kinds 0, 2 and 3 (mode 0: only the
// clear gem is made). A full active gauge levels up in the step and starts its flash, which the drawing
// shows and advances from the next frame on.
TEST_F(DrevTest, TheFrameIsDrawnBeforeItIsStepped) {
    MakePlay();
    drev->backManage->frameCount = 179;
    data->activeGauge = 10000;
    std::vector<int> draws;
    SetReplayRandomTrace([&draws](int max) { draws.push_back(max); });
    ASSERT_TRUE(Frame());
    EXPECT_EQ(draws, (std::vector<int>{280, 460, 460, 100, 360, 460, 460})) << "the background's draw comes first";
    EXPECT_EQ(drev->activeFlash, 0) << "the flash the step started is not drawn in the same frame";
}

// A reset asked for during the step (by a laser) takes the mode to 0 before the spawns ask for their kinds:
// frame 0's red and blue gems are then refused, their draws made all the same.
TEST_F(DrevTest, AModeResetComesBeforeTheFramesSpawns) {
    struct Case {
        int mode;
        uint8_t resetRequest;
        std::vector<int> draws;
        size_t gems;
        int modeAfter;
    };
    const Case cases[] = {
        {1, 0, {460, 460, 100, 360, 460, 2, 460}, 2, 1},
        {1, 1, {460, 460, 100, 360, 460, 460}, 1, 0},
        {2, 0, {460, 460, 100, 360, 460, 460, 8}, 2, 2},
        {2, 1, {460, 460, 100, 360, 460, 460}, 1, 0},
    };
    for (const Case& c : cases) {
        const std::string what = "mode " + std::to_string(c.mode) + " reset " + std::to_string(c.resetRequest);
        MakePlay();
        data->mode = c.mode;
        data->modeResetRequest = c.resetRequest;
        std::vector<int> draws;
        SetReplayRandomTrace([&draws](int max) { draws.push_back(max); });
        drev->Step();
        SetReplayRandomTrace({});
        EXPECT_EQ(draws, c.draws) << what;
        EXPECT_EQ(data->enemyManage->enemies.size(), c.gems) << what;
        EXPECT_EQ(data->mode, c.modeAfter) << what;
        drev.reset();
    }
}

// A timer that falls due reloads from the number of the frame being stepped, before the step raises it: at
// the last frame before a multiple of its divisor it still reloads to its base.
TEST_F(DrevTest, TheSpawnsReloadFromTheFrameNumberBeforeItRises) {
    struct Case {
        int kind;
        int32_t frame;
        int32_t reload;
    };
    const Case cases[] = {{0, 119, 45}, {1, 29, 200}, {2, 29, 120}, {3, 59, 300}, {4, 39, 180}};
    for (const Case& c : cases) {
        MakePlay();
        for (SpawnTimer& timer : drev->spawnTimers) timer.counter = 1000;
        drev->spawnTimers[c.kind].counter = 0;
        drev->frame = c.frame;
        drev->Step();
        EXPECT_EQ(drev->spawnTimers[c.kind].counter, c.reload) << "kind " << c.kind;
        EXPECT_EQ(drev->frame, c.frame + 1);
        drev.reset();
    }
}

// The demo's end is decided before the death: a demo whose player is dead in the update that brings frame
// to 2101 goes to the title without a game over (the window is closed so that a wrongly run game over
// stops after one frame).
TEST_F(DrevTest, ADemoEndsAtFrame2101BeforeItsPlayersDeathIsSeen) {
    ReplayHead head;
    ASSERT_TRUE(WriteReplayFile("demo.rep", head, {{0, 0}}));
    MakePlay(1, 1, "demo.rep");
    drev->frame = Drev::kDemoLastFrame;
    drev->player->alive = 0;
    kit::GetBackend().CloseWindow();
    int noiseDraws = 0;
    SetReplayRandomTrace([&noiseDraws](int max) { noiseDraws += max == 1000; });
    EXPECT_FALSE(drev->Update());
    EXPECT_EQ(noiseDraws, 0) << "no game-over noise";
    EXPECT_EQ(drev->frame, Drev::kDemoLastFrame + 1) << "no frame of a game over";
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].exit, PlayExit::kTitle);
    EXPECT_EQ(data->demoPlay, 0);
}

}  // namespace
