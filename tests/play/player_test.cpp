// The player: movement, attack and shield timelines, the gauge rules by mode, the chain timer, and what a
// drawn frame does to the satellites.
#include "play/player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/player_look.h"
#include "tests/play/play_fixture.h"

namespace {

using play_test::PlayField;
using PlayerTest = PlayField;

// Player's own key masks under short names, so the cases below read as keys; kFire is button 1.
constexpr uint32_t kDown = Player::kDown, kLeft = Player::kLeft, kRight = Player::kRight, kUp = Player::kUp,
                   kFire = Player::kButton1;

// Each key moves the ship 4 pixels on its axis, and a diagonal moves 4 on both. When opposite keys
// are held together, up and right win, so kUp|kDown gives -4 and kLeft|kRight gives +4.
TEST_F(PlayerTest, MovesFourPixelsAnAxisWithUpAndRightWinning) {
    struct Case {
        uint32_t keys;
        double dx, dy;
    } const cases[] = {
        {0, 0, 0},           {kUp, 0, -4},           {kDown, 0, 4},          {kUp | kDown, 0, -4},
        {kLeft, -4, 0},      {kRight, 4, 0},         {kLeft | kRight, 4, 0}, {kUp | kLeft, -4, -4},
        {kDown | kRight, 4, 4}, {kUp | kDown | kLeft | kRight, 4, -4},
    };
    for (const Case& c : cases) {
        // Every case starts from (200, 240), far enough from the edges that no clamp changes the
        // result.
        player->pos = {200, 240, 0};
        Hold(c.keys);
        player->Update();
        EXPECT_EQ(player->pos.x, PlayReal(200 + c.dx)) << c.keys;
        EXPECT_EQ(player->pos.y, PlayReal(240 + c.dy)) << c.keys;
    }
}

// The ship stays inside 30..610 across and 30..450 down. For example, 608 + 4 is held at 610, and
// at the corner (30, 30) up-left moves nothing, yet the update still pays as if the ship moved.
TEST_F(PlayerTest, StaysInTheFieldAndStillCountsAsMovingAgainstAnEdge) {
    struct Case {
        PlayPoint from;
        uint32_t keys;
        PlayPoint to;
    } const cases[] = {
        {{608, 240, 0}, kRight, {610, 240, 0}}, {{610, 240, 0}, kRight, {610, 240, 0}},
        {{32, 240, 0}, kLeft, {30, 240, 0}},    {{200, 448, 0}, kDown, {200, 450, 0}},
        {{200, 31, 0}, kUp, {200, 30, 0}},      {{30, 30, 0}, kUp | kLeft, {30, 30, 0}},
    };
    for (const Case& c : cases) {
        player->pos = c.from;
        // Both gauges start at 0, so the values afterwards are exactly what this one update paid.
        data->activeGauge = 0;
        data->passiveGauge = 0;
        Hold(c.keys);
        player->Update();
        EXPECT_EQ(player->pos.x, c.to.x);
        EXPECT_EQ(player->pos.y, c.to.y);
        EXPECT_EQ(data->activeGauge, 20) << "held against the edge is moving";
        EXPECT_EQ(data->passiveGauge, 0);
    }
}

// attackTimer after each update, from one new press, by PublicData's mode.
TEST_F(PlayerTest, AttackRunsFiftyUpdatesAndModeOneRestartsItFromTwentyDown) {
    // A new press reads 59 after the update that sees it.
    Hold(kFire);
    player->Update();
    EXPECT_EQ(player->attackTimer, 59);
    // The timer then falls by one per update, down to 20 here.
    for (int timer = 58; timer >= 20; --timer) {
        Hold(0);
        player->Update();
        ASSERT_EQ(player->attackTimer, timer);
    }
    // 20 now. Outside mode 1 a press while it runs starts nothing.
    struct Case {
        int mode;
        int timer;
        int after;  // after a press in this update
    } const cases[] = {
        {0, 20, 19}, {1, 20, 59}, {1, 21, 20}, {2, 5, 4}, {3, 1, 0}, {0, 0, 59}, {1, 0, 59},
    };
    // Each case sets the mode and timer by hand. Only mode 1 restarts a running attack, and only
    // once the timer is at 20 or less (21 just counts down to 20); a timer at 0 restarts in every
    // mode.
    for (const Case& c : cases) {
        data->mode = c.mode;
        player->attackTimer = c.timer;
        Hold(0);
        // Holding 0 first makes the following kFire an edge, so the player counts it as a new
        // press.
        Hold(kFire);
        player->Update();
        EXPECT_EQ(player->attackTimer, c.after) << "mode " << c.mode << " timer " << c.timer;
    }
}

// After the first press, 70 more held updates only count 59 down to 0, with no restart.
TEST_F(PlayerTest, HoldingTheButtonIsNoNewPress) {
    Hold(kFire);
    player->Update();
    for (int i = 0; i < 70; ++i) {
        Hold(kFire);
        player->Update();
    }
    EXPECT_EQ(player->attackTimer, 0);
}

// This is the player's own mode, not PublicData's. Mode 3 pins the timer at 30; back in mode 0 it
// counts down from there, and 20 of the 40 updates read at or above kAttacking.
TEST_F(PlayerTest, ThePlayersOwnModeThreeHoldsTheAttackAndLeavingItGivesTwentyMoreUpdates) {
    player->mode = 3;
    Hold(0);
    player->Update();
    EXPECT_EQ(player->attackTimer, 30);
    player->mode = 0;
    int attacking = 0;
    for (int i = 0; i < 40; ++i) {
        Hold(0);
        player->Update();
        if (player->attackTimer >= Player::kAttacking) ++attacking;
    }
    EXPECT_EQ(attacking, 20);
}

// The shield reads 9 on the raising update and counts down to 1 (timeline[7]). Instead of 0 it
// drops to -60, then climbs back to 0 (timeline[68]), so the next raise comes on update 70.
TEST_F(PlayerTest, ShieldIsUpNineUpdatesThenCoolsDownSixtyAndRisesAgainSeventyAfter) {
    data->mode = 3;
    player->mode = 0;  // the wipe has not reached the ship yet: one press also starts an attack
    Hold(kFire);
    player->Update();
    EXPECT_EQ(player->shieldTimer, 9);
    EXPECT_EQ(player->attackTimer, 59);
    std::vector<int> timeline;
    for (int i = 0; i < 69; ++i) {
        Hold(i % 2 ? kFire : 0);  // presses while up or cooling change nothing
        player->Update();
        timeline.push_back(player->shieldTimer);
    }
    EXPECT_EQ(timeline[7], 1);
    EXPECT_EQ(timeline[8], -60);
    EXPECT_EQ(timeline[67], -1);
    EXPECT_EQ(timeline[68], 0);
    // Release first so the press is new.
    Hold(0);
    Hold(kFire);
    player->Update();
    EXPECT_EQ(player->shieldTimer, 9) << "raised again 70 updates after the first raise";

    // The same new press in mode 2 raises no shield.
    data->mode = 2;
    player->shieldTimer = 0;
    Hold(0);
    Hold(kFire);
    player->Update();
    EXPECT_EQ(player->shieldTimer, 0) << "no shield outside mode 3";
}

// A pending reflectBonus pays 300000 to each gauge, clears itself and ends the shield early. The
// press in that same update finds the shield at 0 and raises it again.
TEST_F(PlayerTest, AReflectedLaserPaysBothGaugesAndEndsTheShieldWhichAPressCanRaiseAgain) {
    data->mode = 3;
    player->shieldTimer = 5;
    player->reflectBonus = 1;
    data->activeGauge = 100;
    data->passiveGauge = 200;
    Hold(kFire);
    player->Update();
    EXPECT_EQ(player->reflectBonus, 0);
    EXPECT_EQ(data->activeGauge, 100 + 300000);
    EXPECT_EQ(data->passiveGauge, 200 + 300000 + 5) << "the bonus, then mode 3 pays 5 for standing still";
    EXPECT_EQ(player->shieldTimer, 9) << "cleared by the bonus, raised by the press of the same update";
}

// One row of the gauge table: the mode, whether the ship moves, the chains and passive level
// before, then the gauges (from 0) and chains after.
struct GaugeCase {
    int mode;
    bool moving;
    int breakChain, escapeChain, passiveLevel;
    int active, passive;           // gauges after the update (from 0)
    int breakChainAfter, escapeChainAfter;
};

// In modes 0 to 2, moving cashes the chains into the gauges and clears them, while standing still
// keeps them. Mode 3 keeps both chains either way and pays only 5. Modes 4 and -1 pay nothing. At
// passive level 999 the break chain of 7 is kept, and standing still still cashes the escape
// chain.
TEST_F(PlayerTest, GaugeRulesByMode) {
    const GaugeCase cases[] = {
        {0, true, 0, 0, 1, 20, 0, 0, 0},          {0, false, 0, 0, 1, 0, 20, 0, 0},
        {0, true, 3, 5, 1, 2020, 2000, 0, 0},     {0, false, 2, 4, 1, 0, 20, 2, 4},
        {1, true, 0, 0, 1, 13, 0, 0, 0},          {1, false, 0, 0, 1, 5, 20, 0, 0},
        {1, true, 3, 4, 1, 813, 3400, 0, 0},      {1, false, 2, 3, 1, 5, 20, 2, 3},
        {2, true, 0, 0, 1, 20, 5, 0, 0},          {2, false, 0, 0, 1, 0, 13, 0, 0},
        {2, true, 8, 1, 1, 2520, 3405, 0, 0},     {2, true, 7, 1, 999, 20, 20005, 7, 0},
        {3, true, 9, 9, 1, 5, 0, 9, 9},           {3, false, 9, 9, 1, 0, 5, 9, 9},
        {4, true, 9, 9, 1, 0, 0, 9, 9},           {-1, false, 9, 9, 1, 0, 0, 9, 9},
        // the escape bonus at the top passive level, mode by mode
        {0, false, 0, 5, 999, 0, 2020, 0, 0},     {1, false, 0, 4, 999, 5, 3420, 0, 0},
    };
    for (const GaugeCase& c : cases) {
        data->mode = c.mode;
        data->activeGauge = 0;
        data->passiveGauge = 0;
        data->breakChain = c.breakChain;
        data->escapeChain = c.escapeChain;
        // The chain timer is at 0, so its countdown forgets nothing during these updates.
        data->chainTimer = 0;
        data->passiveLevel = c.passiveLevel;
        // The ship is centred so that holding left is never stopped by an edge.
        player->pos = {200, 240, 0};
        Hold(c.moving ? kLeft : 0);
        player->Update();
        const std::string what = "mode " + std::to_string(c.mode) + (c.moving ? " moving" : " still");
        EXPECT_EQ(data->activeGauge, c.active) << what;
        EXPECT_EQ(data->passiveGauge, c.passive) << what;
        EXPECT_EQ(data->breakChain, c.breakChainAfter) << what;
        EXPECT_EQ(data->escapeChain, c.escapeChainAfter) << what;
    }
}

// The break chain is forgotten only by the update that takes the timer from 1 to 0. A timer
// already at 0 leaves a new chain alone.
TEST_F(PlayerTest, ChainTimerRunsOutAndForgetsTheBreakChainButZeroLeavesItAlone) {
    data->chainTimer = 2;
    data->breakChain = 2;
    Hold(0);
    player->Update();
    EXPECT_EQ(data->chainTimer, 1);
    EXPECT_EQ(data->breakChain, 2);
    player->Update();
    EXPECT_EQ(data->chainTimer, 0);
    EXPECT_EQ(data->breakChain, 0);
    data->breakChain = 2;
    player->Update();
    EXPECT_EQ(data->breakChain, 2);
}

// The trail holds 12 angles, 3.5 apart at rest. A drawn frame pushes the angle from before the
// turn (0) to the front and drops the oldest, so the back moves from -38.5 to -35.0. The angle
// then turns by SatelliteStep, which is 3.5 at attack timer 0.
TEST_F(PlayerTest, ADrawnFrameTurnsTheSatellitesAndPushesTheTrail) {
    ASSERT_EQ(player->satelliteTrail.size(), 12u);
    EXPECT_EQ(player->satelliteTrail[11], PlayReal(-38.5));
    player->Draw();
    EXPECT_EQ(player->frameCount, 1);
    EXPECT_EQ(player->satelliteAngle, PlayReal(3.5));
    EXPECT_EQ(player->satelliteTrail.front(), PlayReal(0));
    EXPECT_EQ(player->satelliteTrail[11], PlayReal(-35.0));
    ASSERT_EQ(player->satelliteTrail.size(), 12u);

    // At attack timer 30 the step is 15, so 350 + 15 = 365 wraps to 5. 345 + 15 = 360 is not above
    // 360, so it stays.
    player->attackTimer = 30;
    player->satelliteAngle = PlayReal(350.0);
    player->Draw();
    EXPECT_EQ(player->satelliteAngle, PlayReal(5.0)) << "15 degrees at the attack's height, 360 taken off";
    player->satelliteAngle = PlayReal(345.0);
    player->Draw();
    EXPECT_EQ(player->satelliteAngle, PlayReal(360.0)) << "only above 360 loses a turn";
}

// The ring's alpha and the satellites' step rise to a peak at timer 30 (64 and 15.0) and fall back
// symmetrically to 0 and 3.5 at timers 0 and 60.
TEST(PlayerLook, AttackRingAndAngularStepFollowTheTimer) {
    struct Case {
        int timer;
        int ringAlpha;
        double step;
    } const cases[] = {
        {0, 0, 3.5}, {1, 2, 3.8833332061767578}, {15, 32, 9.25}, {29, 61, 14.616666793823242},
        {30, 64, 15.0}, {45, 32, 9.25}, {59, 2, 3.8833332061767578}, {60, 0, 3.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AttackRingAlpha(c.timer), c.ringAlpha) << c.timer;
        EXPECT_EQ(SatelliteStep(c.timer).Raw(), c.step) << c.timer;
    }
}

// The alpha falls from 128 by about 10.67 per trail entry, with the fractions cut off.
TEST(PlayerLook, TrailFadesInFloatingPointSteps) {
    const int expected[12] = {128, 117, 106, 96, 85, 74, 64, 53, 42, 32, 21, 10};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(TrailAlpha(i), expected[i]) << i;
}

// Each mode picks an image and a base tint. The tint pulses by the sine of 4 degrees per frame, so
// frame 15 gives 60 degrees and frame 60 gives 240.
TEST(PlayerLook, ShipImageAndTintByMode) {
    struct Case {
        int mode;
        int frameCount;
        std::string image;
        int red, green, blue;
    } const cases[] = {
        {0, 0, "player00_1.png", 228, 228, 228}, {1, 0, "player00_2.png", 205, 205, 255},
        {2, 0, "player00_3.png", 255, 205, 205}, {3, 0, "player00_0.png", 248, 200, 255},
        // sin 60 degrees
        {0, 15, "player00_1.png", 251, 251, 251}, {1, 15, "player00_2.png", 248, 248, 255},
        {2, 15, "player00_3.png", 255, 248, 248}, {3, 15, "player00_0.png", 254, 247, 255},
        // sin 240 degrees
        {0, 60, "player00_1.png", 204, 204, 204}, {3, 60, "player00_0.png", 241, 152, 255},
    };
    for (const Case& c : cases) {
        const ShipLook look = ShipLookFor(c.mode, c.frameCount);
        EXPECT_EQ(look.image, c.image) << c.mode;
        EXPECT_EQ(look.red, c.red) << c.mode << " " << c.frameCount;
        EXPECT_EQ(look.green, c.green) << c.mode << " " << c.frameCount;
        EXPECT_EQ(look.blue, c.blue) << c.mode << " " << c.frameCount;
    }
}

// The satellites sit 60 pixels from the ship, and the sign mirrors them to the right (+1) or the
// left (-1). Since screen y grows downward, an angle of 90 puts a satellite below the ship.
TEST(PlayerLook, SatellitesCircleSixtyPixelsFromTheShip) {
    const PlayPoint ship{200, 240, 0};
    const ZUV::Position right = SatellitePosition(ship, PlayReal(0), 1);
    const ZUV::Position left = SatellitePosition(ship, PlayReal(0), -1);
    EXPECT_EQ(right.x, 260.0);
    EXPECT_EQ(left.x, 140.0);
    const ZUV::Position down = SatellitePosition(ship, PlayReal(90.0), 1);
    EXPECT_NEAR(down.x, 200.0, 1e-4);
    EXPECT_NEAR(down.y, 300.0, 1e-4) << "positive angles turn clockwise on the screen";
}

}  // namespace
