// The replay contract on the play scene's own frames (the inputs, the drawing and the step with its real
// spawn timers and level-ups): a scripted live play that meets every gem kind, both rings, breaks, a colour
// wipe per mode, a laser's reset of the mode and the background's own draws makes the same draws from the
// replay generator, in the same order, every time, and ends in the same state. The draws, the state after
// every frame and the end state are pinned: a change to them is a change to the game's rules or to the order
// of a frame that would break every recorded replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "kit/kit.h"
#include "kit/system/fnv1a.h"
#include "kit/system/mt_random.h"
#include "play/active_attack_effect.h"
#include "play/blue_vorl.h"
#include "play/passive_attack_effect.h"
#include "play/play_fingerprint.h"
#include "play/play_hasher.h"
#include "play/red_vorl.h"
#include "tests/play/drev_fixture.h"

namespace {

struct Outcome {
    std::vector<int> draws;  // the maxima of the replay generator's draws, in order
    uint64_t states;         // the fingerprints of the state after every frame, hashed in turn
    int64_t score;
    int32_t activeGauge, passiveGauge, activeLevel, passiveLevel, mode;
    int deathFrame;                // -1: the player lives to the end
    std::vector<int> shownModes;   // the modes the background showed, in turn
    bool activeRing, passiveRing;  // seen on the field
    double playerX, playerY;
    size_t gems, effects;

    bool operator==(const Outcome&) const = default;
};

constexpr int kFrames = 820;
constexpr int kSeed = 22;  // one with which the script keeps the player alive and meets everything it is for

// The first live gem of the kind on the field, or none.
template <class Gem>
const Enemy* LiveGem(const PublicData& data) {
    for (const auto& gem : data.enemyManage->enemies) {
        if (gem->state > 0 && dynamic_cast<const Gem*>(gem.get())) return gem.get();
    }
    return nullptr;
}

class ReplayTraceTest : public play_test::DrevTest {
protected:
    // 820 frames of a live play, its generator seeded with `seed` as if the play had drawn it. The gauges are
    // held below full but where they are filled by hand: the active one at frame 10 (mode 1, before the red
    // gems come), the passive one at 280 (mode 2, before the first blue gem), both at 560 (mode 3 by a double
    // level-up, before the first green gem). The player sweeps up and down the right side, attacking every 25
    // frames until mode 2 and raising the shield every 50 frames in mode 3 until frame 700, when it lets the
    // lasers reach it; it waits in a red gem's lane to break it, and keeps beside a blue gem until it has
    // charged.
    Outcome PlayScript(int seed) {
        uint32_t keys = 0;
        pad = [&keys](int64_t) { return keys; };
        MakePlay();
        kit::SeedRandom(seed);
        Outcome outcome{};
        SetReplayRandomTrace([&outcome](int max) { outcome.draws.push_back(max); });
        PublicData& field = *data;
        Player& player = *drev->player;
        player.pos = {560, 240, 0};
        outcome.deathFrame = -1;
        PlayHasher states;
        for (int frame = 0; frame < kFrames && outcome.deathFrame < 0; ++frame) {
            field.activeGauge = std::min(field.activeGauge, 3000);
            field.passiveGauge = std::min(field.passiveGauge, 3000);
            if (frame == 10) field.activeGauge = 10000;
            if (frame == 280) field.passiveGauge = 10000;
            if (frame == 560) field.activeGauge = 10000, field.passiveGauge = 9500;
            keys = (frame / 60) % 2 ? play_test::kDown : play_test::kUp;
            const bool press = frame < 260 ? frame % 25 == 0 : frame >= 560 && frame < 700 && frame % 50 == 0;
            if (press) keys |= play_test::kZ;
            if (const Enemy* red = field.mode == 1 ? LiveGem<RedVorl>(field) : nullptr) {
                keys = red->pos.x < 720 && player.attackTimer == 0 ? play_test::kZ : 0;
                player.pos = {560, red->pos.y, 0};
            }
            if (const Enemy* blue = field.mode == 2 ? LiveGem<BlueVorl>(field) : nullptr) {
                keys = 0;
                player.pos = {blue->pos.x, blue->pos.y + (blue->pos.y < 240 ? 50 : -50), 0};
            }
            drev->RunFrame();
            kit::ScreenFlip();
            kit::ProcessMessage();
            if (player.alive == 0) outcome.deathFrame = frame;
            for (uint32_t group : FingerprintPlay(*drev, FrameDraws{}).groups) states.Add(group);
            if (outcome.shownModes.empty() || outcome.shownModes.back() != drev->backManage->shownMode) {
                outcome.shownModes.push_back(drev->backManage->shownMode);
            }
            for (const auto& effect : field.effectManage->effects) {
                outcome.activeRing |= dynamic_cast<const ActiveAttackEffect*>(effect.get()) != nullptr;
                outcome.passiveRing |= dynamic_cast<const PassiveAttackEffect*>(effect.get()) != nullptr;
            }
        }
        SetReplayRandomTrace({});
        pad = {};
        outcome.states = states.Value();
        outcome.score = field.score;
        outcome.activeGauge = field.activeGauge;
        outcome.passiveGauge = field.passiveGauge;
        outcome.activeLevel = field.activeLevel;
        outcome.passiveLevel = field.passiveLevel;
        outcome.mode = field.mode;
        outcome.playerX = player.pos.x.Raw();
        outcome.playerY = player.pos.y.Raw();
        outcome.gems = field.enemyManage->enemies.size();
        outcome.effects = field.effectManage->effects.size();
        drev.reset();
        return outcome;
    }
};

uint64_t Fingerprint(const std::vector<int>& draws) {
    kit::Fnv1a64 hash;
    for (int max : draws) hash.AddLittleEndian(static_cast<uint32_t>(max), 4);
    return hash.Value();
}

TEST_F(ReplayTraceTest, AScriptedPlayMakesTheSameDrawsAndEndsTheSameEveryTime) {
    const Outcome first = PlayScript(kSeed);
    const Outcome second = PlayScript(kSeed);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(first.draws, second.draws);

    // The script meets what it is for: a wipe to each mode and back to 0 when a laser reaches the unshielded
    // player, both rings, and every kind of draw the field makes (the spawns, each gem kind's, the effects'
    // and the background's).
    EXPECT_EQ(first.shownModes, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_TRUE(first.activeRing);
    EXPECT_TRUE(first.passiveRing);
    const std::set<int> kinds(first.draws.begin(), first.draws.end());
    for (int max : {460, 100, 360, 400, 2, 8, 50, 1000, 440, 280}) EXPECT_TRUE(kinds.count(max)) << max;
    const auto clearGems = std::count(first.draws.begin(), first.draws.end(), 100);
    EXPECT_GT(std::count(first.draws.begin(), first.draws.end(), 360), clearGems) << "effects drew too";

    // Another seed gives other gems, other breaks and another trace.
    EXPECT_NE(PlayScript(7).draws, first.draws);
}

TEST_F(ReplayTraceTest, TheScriptedPlaysTraceIsPinned) {
    const Outcome outcome = PlayScript(kSeed);
    EXPECT_EQ(outcome.draws.size(), 147u);
    EXPECT_EQ(Fingerprint(outcome.draws), 6302398678427317642u);
    EXPECT_EQ(outcome.states, 11383579339412470956u);
    EXPECT_EQ(outcome.score, 5808);
    EXPECT_EQ(outcome.activeGauge, 3020);
    EXPECT_EQ(outcome.passiveGauge, 3000);
    EXPECT_EQ(outcome.activeLevel, 5);
    EXPECT_EQ(outcome.passiveLevel, 10);
    EXPECT_EQ(outcome.mode, 0) << "a green gem's laser reset mode 3";
    EXPECT_EQ(outcome.deathFrame, -1);
}

}  // namespace
