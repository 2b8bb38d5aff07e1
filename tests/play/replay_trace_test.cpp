// The replay contract on a whole field: a scripted play that meets every gem kind, both rings, breaks, a
// colour wipe per mode and the background's own draws makes the same draws from the replay generator, in
// the same order, every time, and ends in the same state. The trace is pinned: a change to it is a change
// to the game's rules that would break every recorded replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "tests/play/play_fixture.h"

namespace {

using play_test::Field;

struct Outcome {
    std::vector<int> draws;
    int64_t score;
    int32_t activeGauge, passiveGauge, mode;
    int deathFrame;  // -1: the player lives to the end
    double playerX, playerY;
    size_t gems, effects;

    bool operator==(const Outcome&) const = default;
};

// 420 frames. Clear gems every 20 frames, a yellow gem at once and gems of the other kinds every 7 frames
// (which only their own mode lets in). Modes 0 and 1: the player sweeps up and down the right side,
// attacking. Mode 2 (frame 110): a blue gem comes at 140 and the player keeps beside it until it has
// charged. Mode 3 (frame 260): green gems come, and the player raises the shield every 50 frames. Should
// the player die, the field runs on as in the game over: no player, no spawns.
Outcome PlayScript(int seed) {
    Field field;
    kit::SeedRandom(seed);
    field.draws.clear();
    PublicData& data = *field.data;
    Player& player = *field.player;
    player.pos = {560, 240, 0};
    ZUV::shared_object<Enemy> blue;
    int deathFrame = -1;
    for (int frame = 0; frame < 420; ++frame) {
        if (player.alive == 0) {
            field.DrawFrame();
            field.registry.Update();
            data.enemyManage->Update();
            data.effectManage->Update();
            continue;
        }
        uint32_t keys = 0;
        if (frame < 100 && frame % 40 == 0) keys |= Player::kButton1;  // mode 1 keeps the attack going
        if (frame < 110) keys |= (frame / 60) % 2 ? Player::kDown : Player::kUp;
        if (frame >= 300 && frame % 50 == 0) keys |= Player::kButton1;
        if (blue && blue->state > 0) player.pos = {blue->pos.x, blue->pos.y + (blue->pos.y < 240 ? 50 : -50), 0};
        field.Hold(keys);
        field.Frame();
        if (player.alive == 0) deathFrame = frame;

        if (frame % 20 == 0) field.SpawnDue(0);
        if (frame == 0) field.SpawnDue(1);
        if (frame == 10) data.mode = 1;
        if (frame == 110) data.mode = 2;
        if (frame == 140) blue = field.SpawnDue(3);
        if (frame == 260) data.mode = 3;
        if (frame % 7 == 0) field.SpawnDue(2 + frame % 3);
    }
    return {field.draws, data.score, data.activeGauge, data.passiveGauge, data.mode, deathFrame,
            player.pos.x.Raw(), player.pos.y.Raw(), data.enemyManage->enemies.size(),
            data.effectManage->effects.size()};
}

uint64_t Fingerprint(const std::vector<int>& draws) {
    uint64_t hash = 14695981039346656037ull;
    for (int max : draws) {
        hash ^= static_cast<uint32_t>(max);
        hash *= 1099511628211ull;
    }
    return hash;
}

TEST(ReplayTrace, AScriptedPlayMakesTheSameDrawsAndEndsTheSameEveryTime) {
    const Outcome first = PlayScript(20261217);
    const Outcome second = PlayScript(20261217);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(first.draws, second.draws);

    // The script reaches every kind of draw the field makes.
    const std::set<int> kinds(first.draws.begin(), first.draws.end());
    for (int max : {460, 100, 360, 400, 2, 8, 50, 1000, 440, 280}) EXPECT_TRUE(kinds.count(max)) << max;
    const auto clearSpawns = std::count(first.draws.begin(), first.draws.end(), 100);
    EXPECT_GT(std::count(first.draws.begin(), first.draws.end(), 360), clearSpawns) << "effects drew too";

    // Another seed gives other gems, other breaks and another trace.
    EXPECT_NE(PlayScript(7).draws, first.draws);
}

TEST(ReplayTrace, TheScriptedPlaysTraceIsPinned) {
    const Outcome outcome = PlayScript(20261217);
    EXPECT_EQ(outcome.draws.size(), 207u);
    EXPECT_EQ(Fingerprint(outcome.draws), 6177198258391319153u);
    EXPECT_EQ(outcome.score, 1280);
    EXPECT_EQ(outcome.activeGauge, 402000);
    EXPECT_EQ(outcome.passiveGauge, 757305);
    EXPECT_EQ(outcome.mode, 0) << "a green gem's laser reset mode 3";
    EXPECT_EQ(outcome.deathFrame, -1);
}

}  // namespace
