// The green gem and its laser: where it appears, its approach and sidestep, the firing schedule, the
// segments' placement and the hit geometry, reflection and the mode reset, the colour wipe, and the gem
// that stands exactly on the player.
#include "play/green_vorl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "play/break_effect.h"
#include "play/hit_geometry.h"
#include "play/play_trig.h"
#include "play/score_effect.h"
#include "tests/play/play_fixture.h"
#include "tests/play/sound_levels.h"

namespace {

using play_test::PlayField;

// Exercises the green gem through the PlayField fixture, which supplies the shared player, data,
// registry and draws list; each fixture test starts in mode 3 because the constructor sets it.
// Green places a gem, pins its position and beam images, then clears draws, so each expectation
// sees only the draws made afterwards. AddSegment gives a gem a beam segment that has already been
// placed once and registered for drawing, and SegmentsRegistered counts such segments across the
// joined and pending draw lists. Process is driven frame by frame, with frameCount and lasersFired
// set directly to choose firing, sidestep and hold behaviour, and OnColourWipe is called between
// frames.
class GreenVorlTest : public PlayField {
protected:
    GreenVorlTest() { data->mode = 3; }

    // The two distinct image numbers let the firing test tell top segments from part segments by
    // the image each new segment carries; clearing draws discards whatever the placement drew.
    ZUV::shared_object<GreenVorl> Green(const PlayPoint& at) {
        const auto gem = Place<GreenVorl>(at);
        gem->pos = at;
        gem->laserTopImage = 101;
        gem->laserPartImage = 202;
        draws.clear();
        return gem;
    }
    // A segment of the gem's beam, already placed once at `travel`.
    ZUV::shared_object<GreenVorl::Laser> AddSegment(GreenVorl& gem, double travel) {
        ZUV::shared_object<GreenVorl::Laser> segment(
            new GreenVorl::Laser(202, gem.angle, PlayReal(16.0), PlayReal(4.0), data));
        segment->travel = PlayReal(travel);
        // Update places the segment at the current travel along the beam and then adds 4, so a
        // segment added at 140 is centred at 140 and stores 144.
        segment->Update(gem.pos, gem.angle);
        gem.lasers.push_back(segment);
        // Registered for drawing, so a removal by a wipe or a break shows up in
        // SegmentsRegistered.
        registry.AddDraw(segment);
        return segment;
    }
    // Laser segments in the registry's draw lists, joined or pending.
    size_t SegmentsRegistered() const {
        size_t count = 0;
        // New entries may still be waiting in pendingDraw, so both lists are scanned; entries that
        // are not GreenVorl::Laser are ignored.
        for (const auto* list : {&registry.drawList, &registry.pendingDraw}) {
            for (const auto& entry : *list) count += dynamic_cast<const GreenVorl::Laser*>(entry.get()) != nullptr;
        }
        return count;
    }
};

// A player exactly at the centre (320, 240) puts the gem below and to the right, 0 to 50 pixels
// past the 640 by 480 field; half a pixel past the centre on one axis flips that axis to the other
// side. Construction alone makes two draws of 50 and starts the gem in state 1 on layer 5.
TEST_F(GreenVorlTest, AppearsOffTheFieldOnTheSideAwayFromThePlayer) {
    struct Case {
        double px, py;
        double xLow, xHigh, yLow, yHigh;
    } const cases[] = {
        {320, 240, 640, 690, 480, 530}, {320.5, 240, -50, 0, 480, 530},
        {320, 240.5, 640, 690, -50, 0}, {600, 400, -50, 0, -50, 0},
    };
    for (const Case& c : cases) {
        player->pos = {PlayReal(c.px), PlayReal(c.py), PlayReal(0)};
        draws.clear();
        const GreenVorl gem({0, 0, 0}, player, data);
        EXPECT_EQ(draws, (std::vector<int>{50, 50}));
        EXPECT_GE(gem.pos.x, PlayReal(c.xLow));
        EXPECT_LE(gem.pos.x, PlayReal(c.xHigh));
        EXPECT_GE(gem.pos.y, PlayReal(c.yLow));
        EXPECT_LE(gem.pos.y, PlayReal(c.yHigh));
        EXPECT_EQ(gem.state, 1);
        EXPECT_EQ(gem.DrawObj::layer, 5);
    }
}

TEST_F(GreenVorlTest, ClosesInBeyond192PixelsBacksOffInsideAndSidestepsAsFast) {
    struct Case {
        double distance;
        double speed;  // toward the player
    } const cases[] = {{100, -2.8774991035461426}, {191.9, -0.094871208071708679}, {192, 0}, {300, 3.1176915168762207}};
    for (const Case& c : cases) {
        player->pos = {100, 240, 0};
        const auto gem = Green({PlayReal(100 + c.distance), PlayReal(240), PlayReal(0)});
        const PlayPoint before = gem->pos;
        gem->Process();
        EXPECT_EQ(draws, std::vector<int>{1000}) << "the first Process draws the sidestep's side";
        EXPECT_NEAR((before.x - gem->pos.x).Raw(), c.speed, 1e-4) << c.distance;
        EXPECT_NEAR(std::fabs((gem->pos.y - before.y).Raw()), std::fabs(c.speed), 1e-4) << c.distance;
        EXPECT_EQ(gem->strafe.x, PlayReal(0)) << "the sidestep is square to the approach";
    }
}

// One step worked out by the rule in the play's rounding, each sum and product in the rule's order: the
// approach speed s x 1.2 x sqrt(|t|), the sidestep square to the approach on the side the draw gives (odd: to
// the left of the approach), the move, then the aim from the moved position. Nothing is approximate here:
// a replay depends on every bit.
TEST_F(GreenVorlTest, AStepMovesAndAimsExactlyByTheRule) {
    // Every digit, so that values a last bit apart read apart.
    const auto exact = [](PlayReal value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value.Raw());
        return std::string(text);
    };
    struct Case {
        double x, y;    // the gem
        double px, py;  // the player
        int draw;       // the sidestep's draw
    } const cases[] = {
        {437.25, 95.125, 211.75, 318.5, 7},  {437.25, 95.125, 211.75, 318.5, 8},   // far: closes in
        {250.5, 301.875, 311.25, 260.75, 7}, {250.5, 301.875, 311.25, 260.75, 8},  // near: backs off
        {-31.5, 512.25, 402.125, 187.5, 311},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.x) + "," + std::to_string(c.y) + " draw " + std::to_string(c.draw);
        const PlayReal x(c.x), y(c.y), px(c.px), py(c.py);
        player->pos = {px, py, PlayReal(0)};
        const auto gem = Green({x, y, PlayReal(0)});
        // The seed is chosen so that the sidestep's draw below 1000 comes out as c.draw, which
        // fixes the side.
        kit::SeedRandom(play_test::SeedGiving(1000, c.draw));
        gem->Process();

        const PlayReal d = Sqrt((x - px) * (x - px) + (y - py) * (y - py));
        const PlayReal t = d * 0.0625 - 12.0;
        // When t is exactly 0 the sign is negative, but Sqrt(Abs(0)) still makes the speed zero.
        const PlayReal s = t > 0 ? PlayReal(1) : PlayReal(-1);
        const PlayReal speed = (s * 1.2) * Sqrt(Abs(t));
        const PlayReal dx = px - x, dy = py - y;
        const PlayReal length = Sqrt((dx * dx + dy * dy) + 0);
        const PlayReal ux = dx / length, uy = dy / length;
        // An odd draw gives +|speed|; turning (ux, uy) into (uy, -ux) gives a sidestep square to
        // the approach.
        const PlayReal v = (c.draw % 2 == 1 ? PlayReal(1) : PlayReal(-1)) * Abs(speed);
        const PlayReal strafeX = v * uy, strafeY = -ux * v;
        const PlayReal movedX = (ux * speed + strafeX) + x;
        const PlayReal movedY = (uy * speed + strafeY) + y;
        // 57.295780181884766 is 180/pi at float precision and turns the atan2 radians into
        // degrees; subtracting 90 makes 0 degrees point along +y, as the segment tests show.
        const PlayReal aim = PlayAtan2(py - movedY, px - movedX) * 57.295780181884766 - 90.0;

        EXPECT_EQ(exact(gem->strafe.x), exact(strafeX)) << what;
        EXPECT_EQ(exact(gem->strafe.y), exact(strafeY)) << what;
        EXPECT_EQ(exact(gem->pos.x), exact(movedX)) << what;
        EXPECT_EQ(exact(gem->pos.y), exact(movedY)) << what;
        EXPECT_EQ(exact(gem->angle), exact(aim)) << what;
    }
}

// The 181 frames cover frame counts 0 to 180, and a side is drawn at 0, 90 and 180, which gives
// three draws of 1000.
TEST_F(GreenVorlTest, DrawsItsSideEveryNinetyFramesWhileItStands) {
    player->pos = {100, 240, 0};
    const auto gem = Green({700, 240, 0});
    for (int i = 0; i < 181; ++i) gem->Process();
    EXPECT_EQ(draws, (std::vector<int>{1000, 1000, 1000}));
    gem->OnColourWipe(900, 0);  // taken, and every segment with it
    // A multiple of 90 would draw a side if the gem were still standing; the checks below confirm
    // it does not, and that frameCount still advances on the frame that removes it.
    gem->frameCount = 270;
    EXPECT_FALSE(gem->Process()) << "taken and without segments: gone";
    EXPECT_EQ(draws.size(), 3u) << "no draw once taken";
    EXPECT_EQ(gem->frameCount, 271);
}

// Sixty frames from count 0 fire on counts 0, 6, ..., 54, which is ten segments; the first and
// ninth carry the top image 101, so a top image comes every eighth segment and the rest use 202.
TEST_F(GreenVorlTest, FiresEverySixFramesInsideTheBoxWithATopImageEveryEighthAndIsHeldOnlyOnceItHasFired) {
    player->pos = {320, 240, 0};
    // At (-40, -40) the gem lies off the field, so its first frame fires nothing even though the
    // count is 0.
    const auto outside = Green({-40, -40, 0});
    outside->Process();
    EXPECT_TRUE(outside->lasers.empty());
    EXPECT_LT(outside->pos.x, PlayReal(30)) << "not held before its first segment";

    const auto gem = Green({320, 40, 0});
    std::vector<int> images;
    for (int frame = 0; frame < 60; ++frame) {
        const size_t before = gem->lasers.size();
        gem->Process();
        if (gem->lasers.size() > before) images.push_back(gem->lasers.back()->image);
        ASSERT_EQ(gem->lasers.size() > before, frame % 6 == 0) << frame;
    }
    EXPECT_EQ(images, (std::vector<int>{101, 202, 202, 202, 202, 202, 202, 202, 101, 202}));
    EXPECT_EQ(gem->lasersFired, 10);
    EXPECT_EQ(SegmentsRegistered(), 10u);
    // Frame count 1 fires nothing, so only the hold moves the gem: x 700 is pulled to 610 and y
    // -100 to 30, thirty pixels inside the field.
    gem->pos = {700, -100, 0};
    gem->frameCount = 1;
    gem->Process();
    EXPECT_EQ(gem->pos.x, PlayReal(610)) << "held on the field once it has fired";
    EXPECT_EQ(gem->pos.y, PlayReal(30));
}

// Standing still 192 pixels from the player, in a firing frame: it fires only more than 20 pixels inside
// the screen.
TEST_F(GreenVorlTest, FiresOnlyMoreThanTwentyPixelsInside) {
    // Each gem is exactly 192 pixels from its player, so t is 0 and the step is empty; the firing
    // line on each edge falls between the half-pixel cases, near 20 in from it.
    struct Case {
        double x, y;    // the gem
        double px, py;  // the player
        bool fires;
    } const cases[] = {
        {20.5, 240, 212.5, 240, true},   {19.5, 240, 211.5, 240, false}, {619.5, 240, 427.5, 240, true},
        {620.5, 240, 428.5, 240, false}, {300, 20.5, 300, 212.5, true},  {300, 19.5, 300, 211.5, false},
        {300, 459.5, 300, 267.5, true},  {300, 460.5, 300, 268.5, false},
    };
    for (const Case& c : cases) {
        player->pos = {PlayReal(c.px), PlayReal(c.py), PlayReal(0)};
        const auto gem = Green({PlayReal(c.x), PlayReal(c.y), PlayReal(0)});
        gem->Process();
        ASSERT_EQ(gem->pos.x, PlayReal(c.x)) << "stood still";
        EXPECT_EQ(gem->lasers.size(), c.fires ? 1u : 0u) << c.x << "," << c.y;
    }
}

// 192 pixels from the player the gem stands still, so only the hold moves it.
TEST_F(GreenVorlTest, OnceItHasFiredItIsHeldWithinThirtyPixelsOfEachEdgeButNotMovedInside) {
    struct Case {
        double x, y;          // the gem, 192 pixels from the player
        double px, py;        // the player
        double heldX, heldY;  // where it is held
    } const cases[] = {
        {29.5, 240, 221.5, 240, 30, 240},     {610.5, 240, 418.5, 240, 610, 240},
        {300, 29.5, 300, 221.5, 300, 30},     {300, 450.5, 300, 258.5, 300, 450},
        // half a pixel inside: left where it is
        {30.5, 240, 222.5, 240, 30.5, 240},   {609.5, 240, 417.5, 240, 609.5, 240},
        {300, 30.5, 300, 222.5, 300, 30.5},   {300, 449.5, 300, 257.5, 300, 449.5},
    };
    for (const Case& c : cases) {
        player->pos = {PlayReal(c.px), PlayReal(c.py), PlayReal(0)};
        const auto gem = Green({PlayReal(c.x), PlayReal(c.y), PlayReal(0)});
        // Setting lasersFired to 1 turns the hold on without a real shot, and frame count 1 keeps
        // this frame from firing; the hold clamps x to 30..610 and y to 30..450 and leaves points
        // already inside untouched.
        gem->lasersFired = 1;
        gem->frameCount = 1;
        gem->Process();
        EXPECT_EQ(gem->pos.x, PlayReal(c.heldX)) << c.x << "," << c.y;
        EXPECT_EQ(gem->pos.y, PlayReal(c.heldY)) << c.x << "," << c.y;
    }
}

TEST_F(GreenVorlTest, SegmentsFollowTheOwnerAndRunOutwardFourPixelsAFrame) {
    GreenVorl::Laser segment(7, PlayReal(0), PlayReal(16.0), PlayReal(4.0), data);
    // Provisional corners: half-length 24 about the origin.
    EXPECT_EQ(segment.cornerX[0], PlayReal(-8));
    EXPECT_EQ(segment.cornerY[0], PlayReal(-24));
    EXPECT_EQ(segment.cornerX[2], PlayReal(8));
    EXPECT_EQ(segment.cornerY[2], PlayReal(24));

    // Update returns true while the segment stays. At angle 0 and travel 0 it spans x 92 to 108
    // and y 68 to 132, half-width 8 and half-length 32 about the owner, and travel then becomes 4.
    EXPECT_TRUE(segment.Update({100, 100, 0}, PlayReal(0)));
    const double expectedX[4] = {92, 108, 108, 92};
    const double expectedY[4] = {68, 68, 132, 132};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(segment.cornerX[i].Raw(), expectedX[i]) << i;
        EXPECT_EQ(segment.cornerY[i].Raw(), expectedY[i]) << i;
    }
    EXPECT_EQ(segment.centre.x, PlayReal(100));
    EXPECT_EQ(segment.centre.y, PlayReal(100));
    EXPECT_EQ(segment.travel, PlayReal(4));
    segment.Update({100, 100, 0}, PlayReal(0));
    EXPECT_EQ(segment.centre.y, PlayReal(104));

    // Aimed at -90 degrees the beam runs toward +x.
    GreenVorl::Laser turned(7, PlayReal(0), PlayReal(16.0), PlayReal(4.0), data);
    turned.travel = PlayReal(40);
    // Travel 40 at -90 degrees puts the centre at (140, 100); corner 0 lands at (108, 108), 32
    // back toward the owner and 8 to the side.
    turned.Update({100, 100, 0}, PlayReal(-90.0));
    EXPECT_NEAR(turned.centre.x.Raw(), 140, 1e-4);
    EXPECT_NEAR(turned.centre.y.Raw(), 100, 1e-4);
    EXPECT_NEAR(turned.cornerX[0].Raw(), 108, 1e-4);
    EXPECT_NEAR(turned.cornerY[0].Raw(), 108, 1e-4);
}

// A segment about (100, 100): 16 wide and 64 long, upright at 0 degrees, lying along x at -90. A circle of
// radius 20 hits it from 19 pixels off any side and misses it from 21.
TEST_F(GreenVorlTest, ASegmentIsHitFromEachOfItsSides) {
    // Sideways, a hit needs 8 + 20 = 28 from the centre line, so x 127 (27 away) hits and 129
    // misses; lengthwise it needs 32 + 20 = 52, so y 49 (51 away) hits and 47 (53 away) misses.
    struct Case {
        double angle;
        double x, y;
        bool hit;
    } const cases[] = {
        {0, 127, 100, true},   {0, 129, 100, false},   {0, 73, 100, true},    {0, 71, 100, false},
        {0, 100, 49, true},    {0, 100, 47, false},    {0, 100, 151, true},   {0, 100, 153, false},
        {-90, 100, 127, true}, {-90, 100, 129, false}, {-90, 100, 73, true},  {-90, 100, 71, false},
        {-90, 49, 100, true},  {-90, 47, 100, false},  {-90, 151, 100, true}, {-90, 153, 100, false},
    };
    for (const Case& c : cases) {
        GreenVorl::Laser segment(7, PlayReal(0), PlayReal(16.0), PlayReal(4.0), data);
        segment.Update({100, 100, 0}, PlayReal(c.angle));
        EXPECT_EQ(segment.HitTest({PlayReal(c.x), PlayReal(c.y), PlayReal(0)}, PlayReal(20.0)), c.hit)
            << c.angle << ": " << c.x << "," << c.y;
    }
}

TEST_F(GreenVorlTest, ASegmentGoesOnlyWhenAllFourCornersAreOutside) {
    struct Case {
        PlayPoint owner;
        bool keep;
    } const cases[] = {
        {{698, 240, 0}, true}, {{699, 240, 0}, false}, {{-58, 240, 0}, true}, {{-59, 240, 0}, false},
        {{300, 562, 0}, true}, {{300, 563, 0}, false}, {{300, -82, 0}, true},  {{300, -83, 0}, false},
    };
    // At travel 0 the corners sit 8 to either side of the owner in x and 32 in y. A segment is
    // kept while any corner lies within 50 pixels beyond the field, edge included: owner x 698
    // leaves a corner at 690 and stays, 699 leaves the nearest at 691 and goes; likewise y 562
    // leaves 530 and -82 leaves -50.
    for (const Case& c : cases) {
        GreenVorl::Laser segment(7, PlayReal(0), PlayReal(16.0), PlayReal(4.0), data);
        EXPECT_EQ(segment.Update(c.owner, PlayReal(0)), c.keep) << c.owner.x.Raw() << " " << c.owner.y.Raw();
    }
}

TEST_F(GreenVorlTest, ANewSegmentIsTestedAtItsProvisionalCornersAboutTheOrigin) {
    // The gem's angle in degrees, taken as radians: -pi/4 points the provisional segment at (30, 30).
    const GreenVorl::Laser atCorner(7, PlayReal(-0.78539818525314331), PlayReal(16.0), PlayReal(4.0), data);
    // Without an Update, HitTest uses the provisional corners about the origin. A circle at (30,
    // 30) reaches them, while one at (300, 300) is far away; upright, the nearest corner (8, 24)
    // is about 22.8 from (30, 30), so a radius of 20 misses.
    EXPECT_TRUE(atCorner.HitTest({30, 30, 0}, PlayReal(20.0)));
    EXPECT_FALSE(atCorner.HitTest({300, 300, 0}, PlayReal(30.0)));
    const GreenVorl::Laser upright(7, PlayReal(0), PlayReal(16.0), PlayReal(4.0), data);
    EXPECT_FALSE(upright.HitTest({30, 30, 0}, PlayReal(20.0)));
}

PlayPoint Point(double x, double y) { return {PlayReal(x), PlayReal(y), PlayReal(0)}; }

TEST(HitGeometry, SegmentAndQuadAgainstACircle) {
    const PlayPoint a = Point(0, 0);
    const PlayPoint b = Point(10, 0);
    struct Case {
        double x, y;
        double r;
        bool hit;
    };
    // End distance must be strictly below r, while line distance may equal r: (13, 4) is sqrt(9 +
    // 16) = 5 from b and misses, (13, 3.9) is about 4.92 away and hits, and (10, 5) is exactly 5
    // above b yet hits because it projects onto the segment.
    const Case segments[] = {
        {15, 0, 5, false},   // exactly r from an end, projecting outside
        {14.9, 0, 5, true},  // within r of the end
        {5, 5, 5, true},     // exactly r from the line, projecting inside
        {5, 5.01, 5, false}, {10, 5, 5, true},    {13, 4, 5, false},
        {13, 3.9, 5, true},  {-3, -3.9, 5, true}, {-3, -4, 5, false},
    };
    for (const Case& s : segments) {
        EXPECT_EQ(SegmentCircleHit(a, b, Point(s.x, s.y), PlayReal(s.r)), s.hit) << s.x << " " << s.y;
    }
    const PlayPoint square[4] = {Point(0, 0), Point(10, 0), Point(10, 10), Point(0, 10)};
    // A point exactly r outside an edge counts, as (11, 5) one pixel right of x = 10 shows, while
    // 11.01 misses; (-0.5, -0.5) is about 0.71 from the corner and hits.
    const Case quads[] = {
        {5, 5, 1, true},  // wholly inside, no edge in reach
        {11, 5, 1, true}, {11.01, 5, 1, false}, {20, 5, 1, false}, {-0.5, -0.5, 1, true}, {5, -20, 1, false},
        // each edge reached from outside, away from the corners
        {5, -0.5, 1, true}, {10.5, 5, 1, true}, {5, 10.5, 1, true}, {-0.5, 5, 1, true},
    };
    for (const Case& q : quads) {
        EXPECT_EQ(CircleQuadHit(Point(q.x, q.y), square, PlayReal(q.r)), q.hit) << q.x << " " << q.y;
    }
}

// Puts a beam across the player at the start of a frame and names the effects that frame leaves
// behind.
class GreenReflectionTest : public GreenVorlTest {
protected:
    // A gem straight above the player with three segments of its beam over the player.
    ZUV::shared_object<GreenVorl> GemWithBeamOnPlayer() {
        player->pos = {300, 250, 0};
        const auto gem = Green({300, 100, 0});
        gem->frameCount = 1;  // neither fires nor draws a side this frame
        gem->angle = PlayReal(0);
        // Angle 0 runs the beam toward +y, so travels of 140, 150 and 160 from y 100 give centres
        // at y 240, 250 and 260, each 64 long, all covering the player at y 250.
        AddSegment(*gem, 140);
        AddSegment(*gem, 150);
        AddSegment(*gem, 160);
        return gem;
    }
    std::vector<std::string> EffectKinds() const {
        std::vector<std::string> kinds;
        // Only the three kinds a reflection makes are named and other effects are skipped, so the
        // list checks both the kinds and their order.
        for (const auto& effect : data->effectManage->effects) {
            if (dynamic_cast<const LaserEffect*>(effect.get())) kinds.push_back("laser");
            else if (dynamic_cast<const BreakEffect*>(effect.get())) kinds.push_back("break");
            else if (dynamic_cast<const ScoreEffect*>(effect.get())) kinds.push_back("score");
        }
        return kinds;
    }
};

TEST_F(GreenReflectionTest, TheShieldReflectsTheBeamAndTheGemBreaksWithEverySegment) {
    play_test::SoundLevels sounds(*data->soundControl, {"se_break.wav", "se_phoenix.wav"});
    const auto gem = GemWithBeamOnPlayer();
    player->shieldTimer = 5;
    data->activeLevel = 12;
    data->passiveLevel = 30;
    data->breakChain = 1;
    draws.clear();
    EXPECT_FALSE(gem->Process());
    EXPECT_EQ(gem->state, -1);
    EXPECT_TRUE(gem->lasers.empty());
    EXPECT_EQ(SegmentsRegistered(), 0u);
    EXPECT_EQ(player->reflectBonus, 1);
    EXPECT_EQ(data->modeResetRequest, 0);
    // The break scores 400 times activeLevel plus passiveLevel: 400 x (12 + 30) = 16800.
    EXPECT_EQ(data->score, 400 * 42);
    EXPECT_EQ(data->breakChain, 1) << "no chain counting";
    EXPECT_EQ(draws, (std::vector<int>{360, 360, 360, 360})) << "three flashes, then the burst";
    // One laser effect for each reflected segment, then the gem's break and its score.
    EXPECT_EQ(EffectKinds(), (std::vector<std::string>{"laser", "laser", "laser", "break", "score"}));
    // Only the phoenix sound plays; the break sound stays silent.
    EXPECT_EQ(sounds.Sounding(), std::vector<std::string>{"se_phoenix.wav"});
}

TEST_F(GreenReflectionTest, UnshieldedHitsAskForAModeResetAndOutsideModeThreeNothingHappens) {
    struct Case {
        int mode;
        int shield;
        int reset;
        int bonus;
    } const cases[] = {{3, 0, 1, 0}, {3, -30, 1, 0}, {0, 0, 0, 0}, {0, 5, 0, 0}, {3, 5, 0, 1}};
    for (const Case& c : cases) {
        data->mode = c.mode;
        data->modeResetRequest = 0;
        player->reflectBonus = 0;
        const auto gem = GemWithBeamOnPlayer();
        player->shieldTimer = c.shield;
        gem->Process();
        EXPECT_EQ(data->modeResetRequest, c.reset) << c.mode << " " << c.shield;
        EXPECT_EQ(player->reflectBonus, c.bonus) << c.mode << " " << c.shield;
        EXPECT_EQ(gem->state == 1, c.bonus == 0);
    }
}

TEST_F(GreenVorlTest, AGemStandingExactlyOnThePlayerStaysFinite) {
    player->pos = {610, 450, 0};
    const auto gem = Green({610, 450, 0});
    // lasersFired = 1 turns the hold on, and the gem already sits on the hold's corner (610, 450),
    // so the hold cannot move it either.
    gem->lasersFired = 1;
    for (int frame = 0; frame < 30; ++frame) gem->Process();
    EXPECT_EQ(gem->pos.x, PlayReal(610));
    EXPECT_EQ(gem->pos.y, PlayReal(450));
    // With zero distance the aim comes out as the -90 offset alone, and neither the step nor any
    // segment corner may become NaN or infinite.
    EXPECT_EQ(gem->angle, PlayReal(-90.0));
    ASSERT_FALSE(gem->lasers.empty());
    for (const auto& segment : gem->lasers) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(std::isfinite(segment->cornerX[i].Raw()));
            EXPECT_TRUE(std::isfinite(segment->cornerY[i].Raw()));
        }
    }
    // The player is moved far away to check that the first segment, laid from (610, 450), does not
    // reach (100, 100).
    player->pos = {100, 100, 0};
    EXPECT_FALSE(gem->lasers.front()->HitTest(player->pos, PlayReal(20.0)));
}

TEST_F(GreenVorlTest, TheWipeTakesTheGemAwayFromModeThreeAndCutsTheBeamAtItsEdgeEitherWay) {
    player->pos = {300, 400, 0};
    const auto gem = Green({100, 240, 0});
    gem->angle = PlayReal(-90.0);  // the beam runs right, toward x 100 + travel
    // Each segment is placed once, so the centres sit at x 150, 250, 350 and 450, each spanning 32
    // to either side.
    for (double travel : {50.0, 150.0, 250.0, 350.0}) AddSegment(*gem, travel);

    // A wipe edge at x 200 toward mode 3 keeps the gem, but the segment spanning 118 to 182 lies
    // wholly behind the edge.
    gem->OnColourWipe(200, 3);
    EXPECT_EQ(gem->state, 1) << "a wipe toward mode 3 leaves the gem";
    EXPECT_EQ(gem->lasers.size(), 3u) << "but cuts the segment its edge has passed";

    // An edge at 300 toward mode 0 takes the gem and also removes the segment spanning 218 to 282,
    // leaving the two beyond it.
    gem->OnColourWipe(300, 0);
    EXPECT_EQ(gem->state, -1);
    ASSERT_EQ(gem->lasers.size(), 2u);
    const PlayReal frozen = gem->lasers.front()->centre.x;
    // Frame count 90 would draw a side for a standing gem; a taken gem draws nothing and its
    // segments are not updated.
    gem->frameCount = 90;
    draws.clear();
    EXPECT_TRUE(gem->Process()) << "kept while segments remain";
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(gem->lasers.front()->centre.x, frozen) << "segments of a taken gem stand still";
    EXPECT_EQ(SegmentsRegistered(), 2u);

    // An edge at 880 lies past every remaining segment, so all of them are cut and unregistered,
    // and with neither gem nor segments left Process returns false.
    gem->OnColourWipe(880, 0);
    EXPECT_TRUE(gem->lasers.empty());
    EXPECT_EQ(SegmentsRegistered(), 0u);
    EXPECT_FALSE(gem->Process());
}

}  // namespace
