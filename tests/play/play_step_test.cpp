// The play step's rules: level-ups and mode changes of full gauges, the frame's score and the mode's
// bounds, and the music. The player adds to the gauges in its own update first: standing still in mode 0
// it adds 20 to the passive gauge, in mode 1 5 to the active and 20 to the passive one, in mode 2 13 to the
// passive one, in mode 3 5 to the passive one.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "kit/sound/sound.h"
#include "frontend/records/replay_file.h"
#include "tests/play/drev_fixture.h"
#include "tests/play/sound_levels.h"

namespace {

using play_test::DrevTest;

struct Gauges {
    int mode;
    int32_t active, passive;
    int32_t activeLevel, passiveLevel;
};

struct Case {
    const char* what;
    Gauges before;
    uint8_t wipeRunning;
    uint8_t modeReset;
    Gauges after;
    int flashActive, flashPassive;
    int64_t score;  // added by the step
};

TEST_F(DrevTest, FullGaugesLevelUpAndChangeTheModeByTheRules) {
    const Case cases[] = {
        {"a full active gauge: level-up, mode 1", {0, 10000, 0, 1, 1}, 0, 0, {1, 0, 20, 2, 1}, 0, -1, 1},
        {"one short of full", {0, 9999, 0, 1, 1}, 0, 0, {0, 9999, 20, 1, 1}, -1, -1, 1},
        {"the rest stays in the gauge", {0, 10500, 0, 1, 1}, 0, 0, {1, 500, 20, 2, 1}, 0, -1, 1},
        {"a full passive gauge: mode 2", {0, 0, 9980, 1, 1}, 0, 0, {2, 0, 0, 1, 2}, -1, 0, 1},
        {"the other at exactly 9000 joins: mode 3, held at 0 in its own pass", {0, 10000, 8980, 1, 1}, 0, 0,
         {3, 0, 0, 2, 2}, 0, 0, 2},
        {"the active joining a passive level-up stays below 0 this frame", {0, 9000, 9980, 1, 1}, 0, 0,
         {3, -1000, 0, 2, 2}, 0, 0, 2},
        {"at level 999: 40000 points instead", {0, 10000, 0, 999, 1}, 0, 0, {1, 0, 20, 999, 1}, 0, -1, 40001},
        {"a single level-up during the wipe keeps the mode", {0, 10000, 0, 1, 1}, 1, 0, {0, 0, 20, 2, 1}, 0, -1, 1},
        {"a double level-up during the wipe still sets 3", {0, 10000, 8980, 1, 1}, 1, 0, {3, 0, 0, 2, 2}, 0, 0, 2},
        {"mode 3 stays with a single level-up", {3, 10000, 0, 1, 1}, 0, 0, {3, 0, 5, 2, 1}, 0, -1, 2},
        {"a mode reset, then a single level-up: mode 1", {2, 10000, 0, 1, 1}, 0, 1, {1, 0, 13, 2, 1}, 0, -1, 1},
        {"one level-up a frame from a large gauge", {0, 30000, 0, 5, 1}, 0, 0, {1, 20000, 20, 6, 1}, 0, -1, 1},
        {"the active pass takes the passive gauge down, the passive pass levels it again", {0, 10000, 19980, 1, 1}, 0,
         0, {3, 0, 0, 2, 3}, 0, 0, 2},
        {"a mode above 3 is held at 3", {7, 0, 0, 1, 1}, 0, 0, {3, 0, 0, 1, 1}, -1, -1, 2},
        {"a mode below 0 is held at 0", {-1, 0, 0, 1, 1}, 0, 0, {0, 0, 0, 1, 1}, -1, -1, 1},
    };
    for (const Case& c : cases) {
        MakePlay();
        PublicData& d = *data;
        d.mode = c.before.mode;
        d.activeGauge = c.before.active;
        d.passiveGauge = c.before.passive;
        d.activeLevel = c.before.activeLevel;
        d.passiveLevel = c.before.passiveLevel;
        d.wipeRunning = c.wipeRunning;
        d.modeResetRequest = c.modeReset;
        d.score = INT_MAX;
        drev->Step();
        EXPECT_EQ(d.mode, c.after.mode) << c.what;
        EXPECT_EQ(d.activeGauge, c.after.active) << c.what;
        EXPECT_EQ(d.passiveGauge, c.after.passive) << c.what;
        EXPECT_EQ(d.activeLevel, c.after.activeLevel) << c.what;
        EXPECT_EQ(d.passiveLevel, c.after.passiveLevel) << c.what;
        EXPECT_EQ(drev->activeFlash, c.flashActive) << c.what;
        EXPECT_EQ(drev->passiveFlash, c.flashPassive) << c.what;
        EXPECT_EQ(d.score, int64_t{INT_MAX} + c.score) << c.what << " (a 64-bit score)";
        EXPECT_EQ(d.modeResetRequest, 0) << c.what;
        EXPECT_EQ(drev->frame, 1) << c.what;
        drev.reset();
    }
}

// The active gauge that a passive level-up took below 0 is held at 0 by the next frame's first pass.
TEST_F(DrevTest, AnActiveGaugeBelowZeroIsHeldAtZeroInTheNextStep) {
    MakePlay();
    data->activeGauge = 9000;
    data->passiveGauge = 9980;
    drev->Step();
    ASSERT_EQ(data->activeGauge, -1000);
    drev->Step();
    EXPECT_EQ(data->activeGauge, 0);
    EXPECT_EQ(data->mode, 3);
}

// One "se_gauge.wav" for a frame's level-ups, however many gauges take part.
TEST_F(DrevTest, AFramesLevelUpsPlayOneSound) {
    struct Case {
        const char* what;
        int32_t active, passive;
        std::vector<std::string> sounding;
    } const cases[] = {
        {"none", 0, 0, {}},
        {"the active gauge", 10000, 0, {"se_gauge.wav"}},
        {"the passive gauge", 0, 9980, {"se_gauge.wav"}},
        {"both, the passive joining", 10000, 8980, {"se_gauge.wav"}},
        {"both full", 10000, 9980, {"se_gauge.wav"}},
    };
    for (const Case& c : cases) {
        MakePlay();
        play_test::SoundLevels sounds(*data->soundControl, {"se_gauge.wav"});
        data->activeGauge = c.active;
        data->passiveGauge = c.passive;
        drev->Step();
        EXPECT_EQ(sounds.Sounding(), c.sounding) << c.what;
        drev.reset();
    }
}

// The step keeps the music going in every play but the demo.
TEST_F(DrevTest, TheStepPlaysTheMusicExceptInTheDemo) {
    data->soundControl->AddBGM("main.ogg", std::string(VORLA_RUN_DIR) + "/file/sound/BGM/main.ogg");
    const int music = data->soundControl->bgmHandles.at("main.ogg");
    ASSERT_GT(music, 0) << "the game data is made by the game_data target";
    ReplayHead head;
    ASSERT_TRUE(WriteReplayFile("demo.rep", head, {{0, 0}}));
    MakePlay(1, 1, "demo.rep");
    drev->Step();
    EXPECT_EQ(kit::CheckSoundMem(music), 0);
    drev.reset();
    MakePlay();
    drev->Step();
    EXPECT_EQ(kit::CheckSoundMem(music), 1);
    drev.reset();
    kit::StopSoundMem(music);
}

}  // namespace
