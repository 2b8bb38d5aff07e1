// The effects: what each kind's constructor draws and takes, the score factor's digits and life, the
// active ring's bounces and reach, the bursts' lives counted in drawn frames, the passive ring's flag, and
// a passive ring that outlives the shared state at the end of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/graphics/draw_state.h"
#include "play/active_attack_effect.h"
#include "play/break_effect.h"
#include "play/clear_vorl.h"
#include "play/passive_attack_effect.h"
#include "play/score_effect.h"
#include "tests/play/play_fixture.h"

namespace {

using play_test::PlayField;
using play_test::SeedGiving;
using EffectsTest = PlayField;

bool Listed(const FieldList<Effect>& list, const Effect* effect) {
    return std::any_of(list.begin(), list.end(), [effect](const auto& entry) { return entry.get() == effect; });
}

bool InDrawList(const ObjectRegistry& registry, const Effect* effect) {
    return std::any_of(registry.drawList.begin(), registry.drawList.end(),
                       [effect](const auto& entry) { return entry.get() == static_cast<const ZUV::DrawObj*>(effect); });
}

TEST_F(EffectsTest, EachKindDrawsOnceAtConstructionButTheScoreFactorAndSitsOnItsLayer) {
    struct Case {
        EffectKind kind;
        std::vector<int> draws;
        int layer;
    } const cases[] = {
        {EffectKind::Break, {360}, 10},        {EffectKind::Score, {}, 12},
        {EffectKind::ActiveAttack, {360}, 11}, {EffectKind::PassiveAttack, {360}, 0},
        {EffectKind::Laser, {360}, 10},
    };
    for (const Case& c : cases) {
        draws.clear();
        const ZUV::shared_object<Effect> effect = CreateEffect(data, {100, 200, 0}, c.kind);
        EXPECT_EQ(draws, c.draws) << static_cast<int>(c.kind);
        EXPECT_EQ(effect->DrawObj::layer, c.layer);
        EXPECT_EQ(effect->ProcObj::layer, 2);
        EXPECT_EQ(effect->pos.y, PlayReal(200));
        EXPECT_EQ(effect.use_count(), 1) << "a new handle of its own, not yet listed";
    }
    EXPECT_EQ(dynamic_cast<BreakEffect&>(*CreateEffect(data, {}, EffectKind::Break)).anim.frames.size(), 16u);
    EXPECT_EQ(dynamic_cast<LaserEffect&>(*CreateEffect(data, {}, EffectKind::Laser)).anim.frames.size(), 16u);
    EXPECT_EQ(dynamic_cast<ActiveAttackEffect&>(*CreateEffect(data, {}, EffectKind::ActiveAttack)).anim.frames.size(),
              8u);
}

TEST_F(EffectsTest, ScoreFactorShowsTheModesFactorAndLivesOneHundredFourteenProcesses) {
    struct Case {
        int mode, active, passive;
        int multiplier, digits;
    } const cases[] = {
        {3, 600, 500, 1100, 4}, {0, 7, 3, 3, 3}, {1, 999, 2, 999, 3}, {2, 4, 1000, 1000, 4}, {3, 499, 500, 999, 3},
    };
    for (const Case& c : cases) {
        data->mode = c.mode;
        data->activeLevel = c.active;
        data->passiveLevel = c.passive;
        const ScoreEffect shown({300, 200, 0}, data);
        EXPECT_EQ(shown.multiplier, c.multiplier) << c.mode;
        EXPECT_EQ(shown.digitCount, c.digits) << c.mode;
        EXPECT_EQ(shown.drawControl->graphHandleMap, &data->graphHandleMap);
    }
    ScoreEffect fading({300, 200, 0}, data);
    for (int i = 0; i < 29; ++i) ASSERT_TRUE(fading.Process());
    EXPECT_EQ(fading.alpha, 255);
    EXPECT_TRUE(fading.Process());
    EXPECT_EQ(fading.alpha, 252);
    int processes = 30;
    while (fading.Process()) ++processes;
    EXPECT_EQ(processes + 1, 114);
    EXPECT_EQ(fading.alpha, 0);
}

TEST_F(EffectsTest, ActiveRingLeavesInTheDrawnDirectionAtNinePixelsAFrame) {
    struct Case {
        int degrees;
        double vx, vy;
    } const cases[] = {{0, 9, 0}, {90, 0, 9}, {180, -9, 0}, {360, 9, 0}, {45, 6.3639612, 6.3639612}};
    for (const Case& c : cases) {
        kit::SeedRandom(SeedGiving(360, c.degrees));
        const ActiveAttackEffect ring({320, 240, 0}, data, data->effectAnims[1]);
        EXPECT_EQ(ring.angle, PlayReal(c.degrees));
        EXPECT_NEAR(ring.velocity.x.Raw(), c.vx, 1e-5) << c.degrees;
        EXPECT_NEAR(ring.velocity.y.Raw(), c.vy, 1e-5) << c.degrees;
        EXPECT_EQ(ring.anim.loops, 0);
    }
}

TEST_F(EffectsTest, ActiveRingTurnsBackStrictlyPastTheEdgesUntilItHasBouncedFiveTimes) {
    struct Case {
        PlayPoint from;
        PlayPoint velocity;
        int bounces;
        int bouncesAfter;
        bool flipX, flipY;
        bool alive;
    } const cases[] = {
        {{5, 240, 0}, {-9, 0, 0}, 0, 1, true, false, true},     // past the left edge
        {{9, 240, 0}, {-9, 0, 0}, 0, 0, false, false, true},    // exactly on it: no turn
        {{631, 240, 0}, {9, 0, 0}, 0, 0, false, false, true},   // exactly on the right edge
        {{635, 240, 0}, {9, 0, 0}, 2, 3, true, false, true},
        {{300, 475, 0}, {0, 9, 0}, 3, 4, false, true, true},    // past the bottom
        {{300, 471, 0}, {0, 9, 0}, 0, 0, false, false, true},   // exactly on the bottom edge
        {{300, 9, 0}, {0, -9, 0}, 0, 0, false, false, true},    // exactly on the top edge
        {{5, 5, 0}, {-9, -9, 0}, 4, 6, true, true, true},       // a corner at 4 turns both ways
        {{5, 5, 0}, {-9, -9, 0}, 5, 5, false, false, true},     // spent: flies on
        {{-51, 240, 0}, {-9, 0, 0}, 5, 5, false, false, true},  // at the margin, -60
        {{-52, 240, 0}, {-9, 0, 0}, 5, 5, false, false, false},
        {{691, 240, 0}, {9, 0, 0}, 5, 5, false, false, true},
        {{300, -51, 0}, {0, -9, 0}, 5, 5, false, false, true},  // at the top margin
        {{300, 531, 0}, {0, 9, 0}, 5, 5, false, false, true},   // at the bottom margin
        {{300, 532, 0}, {0, 9, 0}, 6, 6, false, false, false},
    };
    for (const Case& c : cases) {
        ActiveAttackEffect ring(c.from, data, data->effectAnims[1]);
        ring.velocity = c.velocity;
        ring.bounces = c.bounces;
        const std::string what = std::to_string(c.from.x.Raw()) + "," + std::to_string(c.from.y.Raw());
        EXPECT_EQ(ring.Process(), c.alive) << what;
        EXPECT_EQ(ring.bounces, c.bouncesAfter) << what;
        EXPECT_EQ(ring.velocity.x == -c.velocity.x && c.velocity.x != 0, c.flipX) << what;
        EXPECT_EQ(ring.velocity.y == -c.velocity.y && c.velocity.y != 0, c.flipY) << what;
        EXPECT_EQ(ring.pos.x, c.from.x + c.velocity.x) << "never clamped";
    }
    ActiveAttackEffect ring({320, 240, 0}, data, data->effectAnims[1]);
    ring.velocity = {9, 0, 0};
    ring.Process();
    EXPECT_EQ(ring.angle, PlayReal(-90.0)) << "after its first move it shows its travel less 90 degrees";
}

TEST_F(EffectsTest, ActiveRingSweepsTheGemsFromWhereItHasMoved) {
    const auto near = Place<ClearVorl>({400, 240, 0});
    const auto far = Place<ClearVorl>({500, 240, 0});
    ActiveAttackEffect ring({320, 240, 0}, data, data->effectAnims[1]);
    ring.velocity = {9, 0, 0};
    ring.Process();  // at 329: 71 from the near gem, within 45 + 32
    EXPECT_EQ(near->state, 0);
    EXPECT_EQ(far->state, 1);
    EXPECT_EQ(data->activeGauge, 100000);
}

// A burst is drawn once per frame of its sheet and goes in the step after its last drawing, whether it was
// made during the registry's update or in the enemy list's.
TEST_F(EffectsTest, BurstsLiveSixteenDrawnFramesOnEitherPath) {
    for (bool inRegistryUpdate : {true, false}) {
        registry.Clear();
        data->effectManage->Clear();
        data->enemyManage->Clear();
        const auto gem = Place<ClearVorl>({300, 240, 0});
        gem->velocity.x = 0;
        if (inRegistryUpdate) {
            player->pos = {100, 100, 0};
            AddNewEffect(data, {300, 240, 0}, EffectKind::PassiveAttack);  // its sweep breaks the gem
        } else {
            player->pos = {300, 240, 0};
            player->attackTimer = 30;  // the enemy list's attack test breaks it
        }
        for (int frame = 0; frame < 3 && gem->state != 0; ++frame) Frame();
        ASSERT_EQ(gem->state, 0) << inRegistryUpdate;
        const Effect* burst = nullptr;
        for (const auto& effect : data->effectManage->effects) {
            if (dynamic_cast<const BreakEffect*>(effect.get())) burst = effect.get();
        }
        ASSERT_NE(burst, nullptr);
        int drawn = 0;
        for (int frame = 0; frame < 40 && Listed(data->effectManage->effects, burst); ++frame) {
            if (InDrawList(registry, burst)) ++drawn;
            Frame();
        }
        EXPECT_EQ(drawn, 16) << inRegistryUpdate;
        EXPECT_FALSE(Listed(data->effectManage->effects, burst));
    }
}

TEST_F(EffectsTest, PassiveRingHoldsTheFlagThreeHundredSixtyFramesAndTwoRingsLeaveAOneFrameGap) {
    AddNewEffect(data, {300, 240, 0}, EffectKind::PassiveAttack);
    std::vector<int> flag;  // as the gems find it at the next frame's registry update
    for (int frame = 0; frame < 380; ++frame) {
        if (frame == 100) AddNewEffect(data, {300, 240, 0}, EffectKind::PassiveAttack);
        Frame();
        flag.push_back(data->passiveAttackRunning);
    }
    // The rings join at frame 0's and frame 100's updates and are processed from the frame after.
    EXPECT_EQ(flag[0], 0);
    EXPECT_EQ(flag[1], 1);
    EXPECT_EQ(flag[359], 1);
    EXPECT_EQ(flag[360], 0) << "the first ring's 360th Process gave false; its destructor cleared the flag";
    EXPECT_EQ(flag[361], 1) << "the second ring sets it again, after the gems have seen 0 once";
    EXPECT_EQ(std::count(flag.begin() + 1, flag.end(), 0), 1);
    EXPECT_EQ(data->effectManage->effects.size(), 1u);
}

TEST_F(EffectsTest, PassiveRingFadesOutOverItsLastTenFrames) {
    struct Case {
        int frameCount;
        int opacity;
    } const cases[] = {{0, 180}, {349, 180}, {350, 180}, {351, 162}, {355, 90}, {359, 18}};
    for (const Case& c : cases) {
        PassiveAttackEffect ring({300, 240, 0}, data);
        ring.frameCount = c.frameCount;
        ring.Draw();
        EXPECT_EQ(kit::CurrentDrawState().blendMode, kit::KIT_BLENDMODE_ADD);
        EXPECT_EQ(kit::CurrentDrawState().blendParam, c.opacity) << c.frameCount;
    }
}

// The ring's destructor clears the flag through its link to the state, which is gone or going by then: it
// must find nothing to clear, throw nothing and still go.
TEST_F(EffectsTest, APassiveRingOutlivingTheSharedStateEndsQuietly) {
    for (bool registeredToo : {false, true}) {
        ZUV::shared_object<PublicData> other(new PublicData);
        other->enemyManage = ZUV::shared_object<EnemyManage>(new EnemyManage);
        other->effectManage = ZUV::shared_object<EffectManage>(new EffectManage);
        other->passiveAttackRunning = 1;
        AddNewEffect(other, {300, 240, 0}, EffectKind::PassiveAttack);
        const ZUV::weak_object<Effect> ring(*other->effectManage->effects.begin());
        const ZUV::weak_object<PublicData> state(other);
        if (!registeredToo) registry.Clear();
        // The state goes first (the end of the program); the ring goes with its list or with the registry.
        EXPECT_NO_THROW(other = ZUV::shared_object<PublicData>()) << registeredToo;
        EXPECT_EQ(state.use_count(), 0) << registeredToo;
        EXPECT_EQ(ring.use_count() > 0, registeredToo) << "only the registry keeps the ring past its list";
        EXPECT_NO_THROW(registry.Clear()) << registeredToo;
        EXPECT_EQ(ring.use_count(), 0) << registeredToo;
    }
}

}  // namespace
