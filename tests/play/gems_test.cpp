// The clear, yellow, red and blue gems: their moves and state machines, attack and ring breaks with what
// they pay and make, escapes, and what the colour wipe does to each.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "play/active_attack_effect.h"
#include "play/blue_vorl.h"
#include "play/break_effect.h"
#include "play/clear_vorl.h"
#include "play/green_vorl.h"
#include "play/passive_attack_effect.h"
#include "play/red_vorl.h"
#include "play/score_effect.h"
#include "play/yellow_vorl.h"
#include "tests/play/play_fixture.h"
#include "tests/play/sound_levels.h"

namespace {

using play_test::PlayField;
using play_test::SeedGiving;

// Adds a helper that lists the field's effects by kind for the break cases.
class GemsTest : public PlayField {
protected:
    // The kinds of the listed effects, in order.
    std::vector<std::string> EffectKinds() const {
        std::vector<std::string> kinds;
        // Walks the effect list in order; an effect matching none of the five types adds nothing,
        // so only known kinds are compared.
        for (const auto& effect : data->effectManage->effects) {
            const Effect* e = effect.get();
            if (dynamic_cast<const LaserEffect*>(e)) kinds.push_back("laser");
            else if (dynamic_cast<const BreakEffect*>(e)) kinds.push_back("break");
            else if (dynamic_cast<const ScoreEffect*>(e)) kinds.push_back("score");
            else if (dynamic_cast<const ActiveAttackEffect*>(e)) kinds.push_back("active");
            else if (dynamic_cast<const PassiveAttackEffect*>(e)) kinds.push_back("passive");
        }
        return kinds;
    }
};

// The first draw, out of 100, sets the speed: vx = -(1 + 3r/100), so 0 gives -1, 50 gives -2.5 and
// 100 gives -4. For 33 the result is 1.99 held in single precision, which reads back as
// -1.9900000095367432.
TEST_F(GemsTest, ClearGemSpeedComesFromItsFirstDraw) {
    struct Case {
        int r;
        double vx;
    } const cases[] = {{0, -1.0}, {50, -2.5}, {100, -4.0}, {33, -1.9900000095367432}};
    for (const Case& c : cases) {
        kit::SeedRandom(SeedGiving(100, c.r));
        // Built directly rather than through the factory, so the draw seeded above is the gem's
        // first.
        const ClearVorl gem({680, 100, 0}, player, data);
        EXPECT_EQ(gem.velocity.x.Raw(), c.vx) << c.r;
    }
}

// One Process moves the gem by its velocity scaled by its own mode: modes 0 and 3 move 1 (to 299),
// mode 1 moves 4.5 (to 295.5) and mode 2 moves 0.3 (to 299.7 in float). The turn per call follows
// the same mode: -5, -10, -2, -5.
TEST_F(GemsTest, ClearGemMovesAndTurnsByItsOwnModeAndFadesWhenBroken) {
    struct Case {
        int mode;
        double x;
        double turn;
    } const cases[] = {{0, 299, -5}, {1, 295.5, -10}, {2, 299.70001220703125, -2}, {3, 299, -5}};
    for (const Case& c : cases) {
        const auto gem = Place<ClearVorl>({300, 100, 0});
        gem->velocity.x = -1;
        gem->angle = 0;
        gem->mode = c.mode;
        // The field's mode is always set unlike the gem's, so only the gem's own mode can explain
        // the results.
        data->mode = (c.mode + 1) % 4;  // the field's mode plays no part
        EXPECT_TRUE(gem->Process());
        EXPECT_EQ(gem->pos.x.Raw(), c.x) << c.mode;
        EXPECT_EQ(gem->angle, PlayReal(c.turn)) << c.mode;
    }
    const auto broken = Place<ClearVorl>({300, 100, 0});
    broken->state = 0;
    // A broken gem (state 0) keeps returning true for twelve calls and false on the thirteenth,
    // never moving and never counting as an escape.
    int processes = 1;
    while (broken->Process()) ++processes;
    EXPECT_EQ(processes, 13);
    EXPECT_EQ(broken->pos.x, PlayReal(300)) << "a broken gem stands still";
    EXPECT_EQ(data->escapeChain, 0);
}

// With vx -2, a clear gem at -38 reaches -40 and lives, while one at -39.5 reaches -41.5, goes and
// counts one escape. A broken clear gem goes without counting. A blue gem in state -1 still counts
// when it goes past the line. A red gem with vx -16 at -164 lives, one at -172.5 goes, and a red
// in state -1 goes at once from 300 without counting.
TEST_F(GemsTest, EscapesPastTheLeftLineCountUnlessBroken) {
    struct Case {
        std::string kind;
        double x;
        int state;
        bool alive;
        int escapes;
    } const cases[] = {
        {"clear", -38.0, 1, true, 0},  {"clear", -39.5, 1, false, 1}, {"clear", -41.0, 0, false, 0},
        {"blue", -38.0, 1, true, 0},   {"blue", -39.0, 1, false, 1},  {"blue", -39.0, -1, false, 1},
        {"red", -164.0, 2, true, 0},   {"red", -172.5, 2, false, 1},  {"red", 300.0, -1, false, 0},
    };
    for (const Case& c : cases) {
        data->escapeChain = 0;
        const PlayPoint at{PlayReal(c.x), PlayReal(100), PlayReal(0)};
        ZUV::shared_object<Enemy> gem;
        if (c.kind == "clear") gem = Place<ClearVorl>(at);
        if (c.kind == "blue") gem = Place<BlueVorl>(at);
        if (c.kind == "red") gem = Place<RedVorl>(at);
        gem->velocity.x = c.kind == "red" ? -16 : -2;
        gem->state = c.state;
        gem->mode = 0;
        // The player stands far off so no contact or charge touches the result.
        player->pos = {500, 400, 0};
        EXPECT_EQ(gem->Process(), c.alive) << c.kind << " " << c.x;
        EXPECT_EQ(data->escapeChain, c.escapes) << c.kind << " " << c.x << " state " << c.state;
    }
}

// One row of the attack table: the gem's kind and the field and player conditions, with whether a
// break is expected.
struct AttackCase {
    std::string kind;
    int fieldMode;
    int attackTimer;
    double distance;
    int state;
    int alive;
    bool breaks;
};

// A clear gem in mode 0 breaks at 92 pixels with attackTimer 10, but not with 9 and not at 92.01.
// In mode 3 it breaks with timer 0. Gems in state 0 or -1, or a dead player, prevent every break.
// A red gem in state 2 still breaks. Red with timer 9 and blue with timer 0 in mode 3 do not, and
// yellow and green never break.
TEST_F(GemsTest, AttackBreaksByKindModeReachStateAndLife) {
    const AttackCase cases[] = {
        {"clear", 0, 10, 92.0, 1, 1, true},   {"clear", 0, 9, 92.0, 1, 1, false},
        {"clear", 0, 10, 92.01, 1, 1, false}, {"clear", 3, 0, 92.0, 1, 1, true},
        {"clear", 3, 0, 92.01, 1, 1, false},  {"clear", 0, 10, 50.0, 0, 1, false},
        {"clear", 0, 10, 50.0, -1, 1, false}, {"clear", 0, 10, 50.0, 1, 0, false},
        {"red", 1, 10, 92.0, 1, 1, true},     {"red", 3, 9, 10.0, 1, 1, false},
        {"red", 1, 60, 92.0, 2, 1, true},     {"red", 1, 60, 10.0, 1, 0, false},
        {"blue", 2, 10, 92.0, 1, 1, true},    {"blue", 3, 0, 10.0, 1, 1, false},
        {"blue", 2, 10, 92.01, 1, 1, false},  {"yellow", 0, 60, 0.0, 2, 1, false},
        {"green", 3, 60, 0.0, 1, 1, false},
    };
    for (const AttackCase& c : cases) {
        // Registry, effects, gauges and score are reset so each case's changes stand alone.
        registry.Clear();
        data->effectManage->Clear();
        data->mode = c.fieldMode;
        data->activeLevel = 3;
        data->passiveLevel = 5;
        data->activeGauge = 700;
        data->passiveGauge = 900;
        data->score = 0;
        player->pos = {300, 200, 0};
        player->attackTimer = c.attackTimer;
        player->alive = c.alive;
        const PlayPoint at{PlayReal(300), PlayReal(200 + c.distance), PlayReal(0)};
        ZUV::shared_object<Enemy> gem;
        if (c.kind == "clear") gem = Place<ClearVorl>(at);
        if (c.kind == "red") gem = Place<RedVorl>(at);
        if (c.kind == "blue") gem = Place<BlueVorl>(at);
        if (c.kind == "yellow") gem = Place<YellowVorl>(at);
        if (c.kind == "green") gem = Place<GreenVorl>(at);
        gem->pos = at;
        gem->state = c.state;
        gem->velocity.x = -3;
        // Cleared after placing so only draws made by the attack check are counted: a break draws
        // exactly one number out of 360.
        draws.clear();

        const bool result = gem->CheckPlayerAttack();
        const std::string what = c.kind + " mode " + std::to_string(c.fieldMode) + " timer " +
                                 std::to_string(c.attackTimer) + " at " + std::to_string(c.distance);
        // CheckPlayerAttack returns false when the gem breaks and true when it stays.
        EXPECT_EQ(result, !c.breaks) << what;
        // A gem that does not break must leave its state, the generator and the effect list
        // untouched.
        if (!c.breaks) {
            EXPECT_EQ(gem->state, c.state) << what;
            EXPECT_TRUE(draws.empty()) << what;
            EXPECT_TRUE(data->effectManage->effects.empty()) << what;
            continue;
        }
        EXPECT_EQ(gem->state, 0) << what;
        EXPECT_EQ(gem->velocity.x, PlayReal(0)) << what;
        EXPECT_EQ(draws, std::vector<int>{360}) << what;
        // Worked with active level 3 and passive level 5: modes 0 and 1 give 3, mode 2 gives 5,
        // and mode 3 gives 3 + 5 = 8. A mode 2 break therefore scores 200.
        const int factor = c.fieldMode == 0 ? 3 : c.fieldMode == 1 ? 3 : c.fieldMode == 2 ? 5 : 8;
        EXPECT_EQ(data->score, 40 * factor) << what;
        // A red break adds an active effect instead of a burst, raises the active gauge from 700
        // to 2700 and empties the passive gauge. Other kinds leave both gauges as they were.
        if (c.kind == "red") {
            EXPECT_EQ(EffectKinds(), (std::vector<std::string>{"score", "active"})) << what;
            EXPECT_EQ(data->activeGauge, 2700) << what;
            EXPECT_EQ(data->passiveGauge, 0) << what;
        } else {
            EXPECT_EQ(EffectKinds(), (std::vector<std::string>{"score", "break"})) << what;
            EXPECT_EQ(data->activeGauge, 700) << what;
            EXPECT_EQ(data->passiveGauge, 900) << what;
        }
    }
}

// An attack break plays its kind's sound, a ring break none, and a blue gem's full charge a sound of its own.
TEST_F(GemsTest, EachWayOfBreakingPlaysItsOwnSound) {
    // Every case breaks its gem where the player stands, with attackTimer 10, so attack breaks are
    // in reach.
    const PlayPoint at{300, 200, 0};
    struct Case {
        const char* what;
        int fieldMode;
        std::function<void()> breakIt;
        std::vector<std::string> sounding;
    } const cases[] = {
        {"a clear gem attacked", 0, [&] { Place<ClearVorl>(at)->CheckPlayerAttack(); }, {"se_break.wav"}},
        {"a clear gem in a ring", 0, [&] { Place<ClearVorl>(at)->CheckRing(at, PlayReal(45.0)); }, {}},
        {"a red gem attacked", 1, [&] { Place<RedVorl>(at)->CheckPlayerAttack(); }, {"se_front.wav"}},
        {"a blue gem attacked", 2, [&] { Place<BlueVorl>(at)->CheckPlayerAttack(); }, {"se_break.wav"}},
        {"a blue gem's full charge", 2,
         [&] {
             const auto gem = Place<BlueVorl>(at);
             gem->charge = 79;
             gem->Process();
         },
         {"se_miracle.wav"}},
    };
    for (const Case& c : cases) {
        // Made fresh per case, so only the sounds the break just started are reported.
        play_test::SoundLevels sounds(*data->soundControl, {"se_break.wav", "se_front.wav", "se_miracle.wav"});
        data->mode = c.fieldMode;
        player->pos = at;
        player->attackTimer = 10;
        c.breakIt();
        EXPECT_EQ(sounds.Sounding(), c.sounding) << c.what;
    }
}

// A clear gem breaks when it lies within the radius plus 32 of the ring's centre: 45 reaches 377
// but not 377.01, and 150 reaches 482 but not 482.5. The ring's centre x must lie within 0 to 640
// (-1 and 641 fail), and a broken gem is never taken.
TEST_F(GemsTest, RingsBreakClearGemsWithinReachWhileTheirCentreIsOnTheField) {
    struct Case {
        double ringX;
        double gemX;
        double radius;
        int gemState;
        bool breaks;
    } const cases[] = {
        {300, 377, 45, 1, true},   {300, 377.01, 45, 1, false}, {300, 482, 150, 1, true},
        {300, 482.5, 150, 1, false}, {-1, 20, 45, 1, false},    {0, 20, 45, 1, true},
        {640, 620, 45, 1, true},   {641, 620, 45, 1, false},    {300, 300, 45, 0, false},
    };
    for (const Case& c : cases) {
        data->effectManage->Clear();
        data->activeGauge = 0;
        data->passiveGauge = 0;
        const auto gem = Place<ClearVorl>({PlayReal(c.gemX), PlayReal(240), PlayReal(0)});
        gem->state = c.gemState;
        draws.clear();
        const PlayPoint centre{PlayReal(c.ringX), PlayReal(240), PlayReal(0)};
        const bool result = gem->CheckRing(centre, PlayReal(c.radius));
        const std::string what = std::to_string(c.ringX) + " " + std::to_string(c.gemX);
        EXPECT_EQ(result, !c.breaks) << what;
        if (!c.breaks) {
            EXPECT_TRUE(draws.empty()) << what;
            // A gem the ring misses leaves the generator and both gauges alone.
            EXPECT_EQ(data->activeGauge + data->passiveGauge, 0) << what;
            continue;
        }
        EXPECT_EQ(gem->state, 0);
        EXPECT_EQ(draws, std::vector<int>{360}) << what;
        // A ring of radius below 70 fills the active gauge to 100000; a wider one fills the
        // passive gauge to 150000.
        EXPECT_EQ(data->activeGauge, c.radius < 70 ? 100000 : 0) << what;
        EXPECT_EQ(data->passiveGauge, c.radius < 70 ? 0 : 150000) << what;
        ASSERT_EQ(EffectKinds(), (std::vector<std::string>{"score", "break"})) << what;
        const Effect& burst = *data->effectManage->effects.back();
        // The burst is placed at the ring's centre, not at the gem.
        EXPECT_EQ(burst.pos.x, centre.x) << "the burst shows at the ring's centre";
    }
    // Only clear gems answer rings.
    data->mode = 1;
    const auto red = Place<RedVorl>({300, 240, 0});
    EXPECT_TRUE(red->CheckRing({300, 240, 0}, PlayReal(150.0)));
    EXPECT_EQ(red->state, 1);
}

// From -100 the gem slides 1.5 a call, reaching -1 after 66 calls, and the 67th call stops it at 0
// and starts the wait. It then aims at the player, who is 400 right and 100 below: atan2(100, 400)
// in radians. On the 241st waiting call it gives up, even though attackTimer 30 would launch it,
// and then drifts left 1.5 a call with y unchanged.
TEST_F(GemsTest, YellowGemSlidesInWaitsTwoHundredFortyFramesAndGivesUp) {
    player->pos = {400, 300, 0};
    const auto gem = Place<YellowVorl>({-100, 200, 0});
    for (int i = 0; i < 66; ++i) gem->Process();
    EXPECT_EQ(gem->state, YellowVorl::kSliding);
    EXPECT_EQ(gem->pos.x, PlayReal(-1));
    gem->Process();
    EXPECT_EQ(gem->state, YellowVorl::kWaiting);
    EXPECT_EQ(gem->pos.x, PlayReal(0));
    EXPECT_EQ(gem->frameCount, 0) << "the arriving call counts no waiting frame";
    for (int i = 0; i < 240; ++i) gem->Process();
    EXPECT_EQ(gem->state, YellowVorl::kWaiting);
    EXPECT_NEAR(gem->angle.Raw(), std::atan2(100.0, 400.0), 1e-12) << "aims at the player, in radians";
    // The launch condition holding on the 241st waiting frame does not save it: it gives up all the same.
    player->attackTimer = 30;
    gem->Process();
    EXPECT_EQ(gem->state, YellowVorl::kGivingUp);
    gem->Process();
    EXPECT_EQ(gem->pos.x, PlayReal(-1.5));
    EXPECT_EQ(gem->pos.y, PlayReal(200)) << "the launch velocity is never used";
}

// A waiting gem launches when the player attacks outside mode 3, or when a passive ring is running
// in any mode. In mode 3 an attack alone does nothing, and with neither it keeps waiting.
TEST_F(GemsTest, YellowGemLaunchesOnAnAttackOutsideModeThreeOrOnAPassiveRing) {
    struct Case {
        int fieldMode;
        int attackTimer;
        int passiveRing;
        bool launches;
    } const cases[] = {
        {0, 1, 0, true}, {1, 60, 0, true}, {3, 30, 0, false}, {3, 0, 1, true}, {0, 0, 1, true}, {2, 0, 0, false},
    };
    for (const Case& c : cases) {
        player->pos = {300, 0, 0};
        const auto gem = Place<YellowVorl>({0, 0, 0});
        gem->state = YellowVorl::kWaiting;
        data->mode = c.fieldMode;
        data->passiveAttackRunning = static_cast<uint8_t>(c.passiveRing);
        player->attackTimer = c.attackTimer;
        gem->Process();
        EXPECT_EQ(gem->state == YellowVorl::kLaunched, c.launches) << c.fieldMode << " " << c.attackTimer;
        // The launching call changes only the state; the gem first moves on the next call.
        EXPECT_EQ(gem->pos.x, PlayReal(0)) << "not moved in the launching call";
    }
}

// A launched gem moves by its velocity times its own mode's factor: 8.5 in modes 0 and 3, 8.5 ×
// 1.7 = 14.45 in mode 1 and 8.5 × 0.2 = 1.7 in mode 2, as floats.
TEST_F(GemsTest, LaunchedYellowGemFliesByItsOwnModesFactorAndGoesAtTheBounds) {
    struct Case {
        int mode;
        double x;
    } const cases[] = {{0, 8.5}, {1, 14.449999809265137}, {2, 1.7000000476837158}, {3, 8.5}};
    for (const Case& c : cases) {
        const auto gem = Place<YellowVorl>({0, 240, 0});
        gem->state = YellowVorl::kLaunched;
        gem->velocity = {PlayReal(8.5), PlayReal(0), PlayReal(0)};
        gem->mode = c.mode;
        EXPECT_TRUE(gem->Process());
        EXPECT_EQ(gem->pos.x.Raw(), c.x) << c.mode;
    }
    // Moving from -175 by -6 goes but from -170 lives; -95 upward, 575 downward and 815 rightward
    // go, while 810 lives. None of these count as an escape.
    struct Bound {
        PlayPoint from;
        PlayPoint velocity;
        bool alive;
    } const bounds[] = {
        {{-175, 240, 0}, {-6, 0, 0}, false}, {{-170, 240, 0}, {-6, 0, 0}, true},
        {{100, -95, 0}, {0, -6, 0}, false},  {{100, 575, 0}, {0, 6, 0}, false},
        {{815, 240, 0}, {6, 0, 0}, false},   {{810, 240, 0}, {6, 0, 0}, true},
    };
    for (const Bound& b : bounds) {
        const auto gem = Place<YellowVorl>(b.from);
        gem->state = YellowVorl::kLaunched;
        gem->velocity = b.velocity;
        gem->mode = 0;
        EXPECT_EQ(gem->Process(), b.alive) << b.from.x.Raw() << " " << b.from.y.Raw();
        EXPECT_EQ(data->escapeChain, 0);
    }
}

// Coming in at -8 a frame, 13 calls take the gem from 740 to 636. The call that crosses 640
// changes the state but not the speed. Each later call moves first and then speeds up, reaching
// -15 after 24 calls. Spin rises 0.1 every call: 13 + 24 + 1 = 38 calls give 3.8.
TEST_F(GemsTest, RedGemComesInThenDashesToFifteenPixelsAFrameTwentyFourFramesIn) {
    data->mode = 1;
    const auto gem = Place<RedVorl>({740, 240, 0});
    int comingIn = 0;
    while (gem->state == 1) {
        gem->Process();
        ++comingIn;
    }
    EXPECT_EQ(comingIn, 13);
    EXPECT_EQ(gem->pos.x, PlayReal(636));
    EXPECT_EQ(gem->velocity.x, PlayReal(-8)) << "no dash in the call that crosses 640";
    int dashFrames = 0;
    while (gem->velocity.x != PlayReal(-15.0)) {
        const PlayReal before = gem->pos.x;
        const PlayReal speed = gem->velocity.x;
        gem->Process();
        ASSERT_EQ(gem->pos.x, before + speed) << "moves first, then speeds up";
        ++dashFrames;
        ASSERT_LT(dashFrames, 100);
    }
    EXPECT_EQ(dashFrames, 24);
    gem->Process();
    EXPECT_EQ(gem->velocity.x, PlayReal(-15.0));
    EXPECT_NEAR(gem->spin.Raw(), 3.8, 1e-5) << "spins up 0.1 a frame in every state: 38 frames";
}

// A wipe into another mode takes red (mode 1) and blue (mode 2) to state -1, and a wipe into their
// own mode leaves them alone. Clear and yellow gems stay in state 1 and take the wipe's mode
// instead.
TEST_F(GemsTest, WipeTakesRedAndBlueGemsToOtherModesAndChangesTheModeOfClearAndYellow) {
    struct Case {
        std::string kind;
        int newMode;
        int state;
        int mode;
    } const cases[] = {
        {"red", 0, -1, 1},   {"red", 1, 1, 1},    {"red", 3, -1, 1}, {"blue", 2, 1, 2}, {"blue", 1, -1, 2},
        {"clear", 1, 1, 1},  {"yellow", 3, 1, 3},
    };
    for (const Case& c : cases) {
        data->mode = c.kind == "red" ? 1 : 2;
        const PlayPoint at{300, 240, 0};
        ZUV::shared_object<Enemy> gem;
        if (c.kind == "red") gem = Place<RedVorl>(at);
        if (c.kind == "blue") gem = Place<BlueVorl>(at);
        if (c.kind == "clear") gem = Place<ClearVorl>(at);
        if (c.kind == "yellow") gem = Place<YellowVorl>(at);
        // A wipe at 299 does not reach a gem at 300, so nothing changes yet.
        gem->OnColourWipe(299, c.newMode);
        EXPECT_EQ(gem->state, 1) << c.kind << ": not reached yet";
        gem->OnColourWipe(300, c.newMode);
        EXPECT_EQ(gem->state, c.state) << c.kind << " to " << c.newMode;
        EXPECT_EQ(gem->mode, c.mode) << c.kind << " to " << c.newMode;
    }
    // A red gem taken by the wipe goes at its next Process, not counted as an escape.
    data->mode = 1;
    const auto red = Place<RedVorl>({300, 240, 0});
    // A wipe past 860 reaches the gem wherever it is.
    red->OnColourWipe(900, 0);
    EXPECT_FALSE(red->Process());
    EXPECT_EQ(data->escapeChain, 0);
    // A broken one reached by the wipe is taken all the same (no state test).
    const auto broken = Place<RedVorl>({300, 240, 0});
    broken->state = 0;
    broken->OnColourWipe(900, 0);
    EXPECT_EQ(broken->state, -1);
}

// Adds a Step helper for blue gems.
class BlueGemTest : public GemsTest {
protected:
    // One Process with the player standing on the gem (near) or far away.
    bool Step(BlueVorl& gem, bool near) {
        // Far away is (600, 450), well past the 90 pixels within which a blue gem charges.
        player->pos = near ? gem.pos : PlayPoint{600, 450, 0};
        return gem.Process();
    }
};

// After 79 near calls the charge is 79, with no draw yet. The 80th call breaks the gem to state 0
// but returns true so it can fade. It makes one draw of 360, a passive effect, a passive gauge of
// 100 + 2000, an empty active gauge and 40 × 7 = 280 points. The three chain values are left as
// set.
TEST_F(BlueGemTest, EightyFramesNearReleaseThePassiveRingWithoutChainCounting) {
    data->mode = 2;
    data->passiveLevel = 7;
    data->activeGauge = 5000;
    data->passiveGauge = 100;
    data->breakChain = 2;
    data->escapeChain = 3;
    data->chainTimer = 9;
    const auto gem = Place<BlueVorl>({600, 240, 0});
    draws.clear();
    for (int i = 0; i < 79; ++i) Step(*gem, true);
    EXPECT_EQ(gem->charge, 79);
    EXPECT_EQ(gem->state, 1);
    EXPECT_TRUE(draws.empty());
    EXPECT_TRUE(Step(*gem, true)) << "broken, it fades out first";
    EXPECT_EQ(gem->state, 0);
    EXPECT_EQ(draws, std::vector<int>{360});
    EXPECT_EQ(EffectKinds(), std::vector<std::string>{"passive"});
    EXPECT_EQ(data->passiveGauge, 2100);
    EXPECT_EQ(data->activeGauge, 0);
    EXPECT_EQ(data->score, 40 * 7);
    EXPECT_EQ(data->breakChain, 2);
    EXPECT_EQ(data->escapeChain, 3);
    EXPECT_EQ(data->chainTimer, 9);
    EXPECT_EQ(gem->alpha, 235) << "the fade starts in the releasing call";
    EXPECT_EQ(gem->charge, 70);
}

// Five near calls charge 5, and each far call takes one back, stopping at 0. The gem moves 2 and
// turns -0.5 every call near or far: after 16 calls it is at 568 and at angle -8.
TEST_F(BlueGemTest, AFrameAwayCostsOneFrameOfChargeDownToZero) {
    data->mode = 2;
    const auto gem = Place<BlueVorl>({600, 240, 0});
    for (int i = 0; i < 5; ++i) Step(*gem, true);
    Step(*gem, false);
    EXPECT_EQ(gem->charge, 4);
    for (int i = 0; i < 10; ++i) Step(*gem, false);
    EXPECT_EQ(gem->charge, 0);
    EXPECT_EQ(gem->frameCount, 16);
    EXPECT_EQ(gem->pos.x, PlayReal(600 - 2 * 16));
    EXPECT_EQ(gem->angle, PlayReal(-8.0));
}

// Distance 90 charges: (54, -72) is 90 exactly, as a 3-4-5 triangle. 90.01 and 90.5 do not.
TEST_F(BlueGemTest, ChargesWithinNinetyPixelsTheEdgeIncluded) {
    struct Case {
        double dx, dy;
        int charge;
    } const cases[] = {{90, 0, 1}, {54, -72, 1}, {90.01, 0, 0}, {0, 90.5, 0}};
    for (const Case& c : cases) {
        data->mode = 2;
        const auto gem = Place<BlueVorl>({400, 240, 0});
        gem->velocity.x = 0;
        player->pos = {PlayReal(400 + c.dx), PlayReal(240 + c.dy), PlayReal(0)};
        gem->Process();
        EXPECT_EQ(gem->charge, c.charge) << c.dx << " " << c.dy;
    }
}

// A wiped gem (state -1) still moves 2 and completes its charge, releasing a passive ring and
// going to state 0 to fade. A wiped gem without a full charge returns false at its next Process.
TEST_F(BlueGemTest, AWipedGemStillMovesAndChargesAndItsRingMakesItFade) {
    data->mode = 2;
    const auto gem = Place<BlueVorl>({600, 240, 0});
    gem->charge = 79;
    gem->OnColourWipe(900, 0);
    ASSERT_EQ(gem->state, -1);
    EXPECT_TRUE(Step(*gem, true));
    EXPECT_EQ(gem->state, 0);
    EXPECT_EQ(gem->pos.x, PlayReal(598));
    EXPECT_EQ(EffectKinds(), std::vector<std::string>{"passive"});

    const auto taken = Place<BlueVorl>({600, 240, 0});
    taken->OnColourWipe(900, 3);
    EXPECT_FALSE(Step(*taken, false)) << "without a full charge it just goes";
}

}  // namespace
