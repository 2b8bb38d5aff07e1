// The play screen, drawn with only the images a case needs in the image map, so each part of the picture
// can be seen alone: the back image's scroll, the gauges' clipping, blink and flash, the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/graphics/back_screen.h"
#include "kit/graphics/draw_state.h"
#include "play/score_effect.h"
#include "tests/play/drev_fixture.h"

namespace {

// The smallest rectangle holding every pixel that is not black (right and bottom excluded).
struct Box {
    int left = 640, top = 480, right = 0, bottom = 0;
    bool Empty() const { return left >= right; }
};

class PlayScreenTest : public play_test::DrevTest {
protected:
    void Use(std::initializer_list<const char*> keys) {
        for (const char* key : keys) data->graphHandleMap.Add(key, std::string(VORLA_RUN_DIR) + "/file/graph/" + key);
        MakePlay();
    }
    // The play screen of the current state on a black screen.
    std::vector<uint32_t> Picture() {
        kit::ClearDrawScreen();
        drev->Draw();
        const uint32_t* pixels = kit::BackScreenPixels();
        return std::vector<uint32_t>(pixels, pixels + 640 * 480);
    }
    static Box Bounds(const std::vector<uint32_t>& picture, int top = 0, int bottom = 480) {
        Box box;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < 640; ++x) {
                if ((picture[y * 640 + x] & 0xFFFFFF) == 0) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
        return box;
    }
};

TEST_F(PlayScreenTest, TheBackImageMovesLeftSevenPixelsAFrameAndWrapsEvery1280) {
    Use({"back.png"});
    const std::vector<uint32_t> first = Picture();
    drev->frame = 183;  // 1281 pixels on: one pixel left of the first picture
    const std::vector<uint32_t> later = Picture();
    for (int y = 0; y < 480; y += 7) {
        for (int x = 0; x < 639; ++x) ASSERT_EQ(later[y * 640 + x], first[y * 640 + x + 1]) << x << "," << y;
    }
}

// The bar shows from x 30 as far as the gauge is filled, 170 when full; a larger gauge is only clipped
// to the screen; an active gauge below 0 clips to the left of 30, where only the shine can show.
TEST_F(PlayScreenTest, EachGaugeBarIsClippedToHowFullItIs) {
    Use({"active_gauge.png", "passive_gauge.png"});
    struct Case {
        int32_t gauge;
        int right;  // 0: nothing shown
    };
    for (const Case c : {Case{0, 0}, Case{5000, 100}, Case{10000, 170}, Case{300000, 170}, Case{-500, 0}}) {
        data->activeGauge = c.gauge;
        data->passiveGauge = c.gauge;
        const std::vector<uint32_t> picture = Picture();
        for (const int top : {20, 45}) {
            const Box box = Bounds(picture, top, top + 20);
            if (c.right == 0) {
                EXPECT_TRUE(box.Empty()) << c.gauge << " row " << top;
                continue;
            }
            EXPECT_EQ(box.left, 30) << c.gauge << " row " << top;
            EXPECT_EQ(box.right, c.right) << c.gauge << " row " << top;
        }
    }

    MakeData(false);
    Use({"gauge_effect00.png"});
    data->activeGauge = -500;  // clip from 23 to 30
    const Box sliver = Bounds(Picture(), 20, 40);
    EXPECT_FALSE(sliver.Empty());
    EXPECT_GE(sliver.left, 23);
    EXPECT_LE(sliver.right, 30);
}

TEST_F(PlayScreenTest, ANearlyFullGaugeBlinksOnOddFrames) {
    Use({"gauge_mask.png"});
    struct Case {
        int32_t gauge;
        int frame;
        bool shown;
    };
    for (const Case c : {Case{9000, 1, true}, Case{9000, 2, false}, Case{8999, 1, false}, Case{12000, 3, true}}) {
        data->activeGauge = c.gauge;
        drev->frame = c.frame;
        EXPECT_EQ(!Bounds(Picture(), 20, 40).Empty(), c.shown) << c.gauge << " at " << c.frame;
    }
}

// A flash widens by t on each side, flattens by t / 3 at top and bottom and fades; it shows in 31
// drawings and then stops.
TEST_F(PlayScreenTest, ALevelUpFlashWidensAndFadesOver31Drawings) {
    Use({"gauge_mask.png"});
    drev->activeFlash = 1;
    const std::vector<uint32_t> active = Picture();
    const Box activeBox = Bounds(active);
    EXPECT_EQ(activeBox.left, 29);
    EXPECT_EQ(activeBox.right, 171);
    EXPECT_EQ(activeBox.top, 20);
    EXPECT_EQ(activeBox.bottom, 40);
    // The mask's white at alpha 176, scaled by the flash's 246, over black.
    EXPECT_EQ(active[30 * 640 + 100] & 0xFF, 170u);

    drev->activeFlash = -1;
    drev->passiveFlash = 1;
    const Box passiveBox = Bounds(Picture());
    EXPECT_EQ(passiveBox.left, 29);
    EXPECT_EQ(passiveBox.right, 171);
    EXPECT_EQ(passiveBox.top, 45);
    EXPECT_EQ(passiveBox.bottom, 65);

    drev->passiveFlash = 0;
    int drawings = 0;
    while (drev->passiveFlash >= 0 && drawings < 40) {
        drev->Draw();
        ++drawings;
    }
    EXPECT_EQ(drawings, 31);
}

TEST_F(PlayScreenTest, ADeadPlayerIsNotDrawn) {
    Use({"effect02.png", "satellite.png", "player00_0.png", "player00_1.png", "player00_2.png", "player00_3.png",
         "blaz.png", "shield_eff.png"});
    EXPECT_FALSE(Bounds(Picture()).Empty());
    drev->player->alive = 0;
    EXPECT_TRUE(Bounds(Picture()).Empty());
}

// A break's score factor shows a sign and three digits; above 999 a fourth digit pushes the sign and the
// last digit 10 pixels further out on each side.
TEST_F(PlayScreenTest, AFourDigitScoreFactorReachesTenPixelsFurtherOnEachSide) {
    Use({"name_font.png", "score_font.png"});
    data->mode = 3;  // the factor is the sum of the levels
    auto shown = [this](int32_t activeLevel, int32_t passiveLevel) {
        data->activeLevel = activeLevel;
        data->passiveLevel = passiveLevel;
        ScoreEffect factor({320, 300, 0}, data);
        kit::ClearDrawScreen();
        factor.Draw();
        const uint32_t* pixels = kit::BackScreenPixels();
        return Bounds(std::vector<uint32_t>(pixels, pixels + 640 * 480));
    };
    const Box three = shown(100, 11);
    const Box four = shown(600, 511);
    ASSERT_FALSE(three.Empty());
    EXPECT_EQ(four.left, three.left - 10);
    EXPECT_EQ(four.right, three.right + 10);
    EXPECT_EQ(four.top, three.top);
    EXPECT_EQ(four.bottom, three.bottom);
}

// Around the ship: the attack ring while the attack runs, the blaze while attacking (10 and above), the
// shield while it is up (above 0, not while it cools down).
TEST_F(PlayScreenTest, TheShipsRingBlazeAndShieldShowWhileTheirTimersSay) {
    struct Case {
        const char* image;
        int attackTimer, shieldTimer;
        bool shown;
    } const cases[] = {
        {"effect02.png", 0, 0, false},  {"effect02.png", 15, 0, true}, {"blaz.png", 9, 0, false},
        {"blaz.png", 10, 0, true},      {"shield_eff.png", 0, 0, false}, {"shield_eff.png", 0, 1, true},
        {"shield_eff.png", 0, -5, false},
    };
    for (const Case& c : cases) {
        MakeData(false);
        Use({c.image});
        drev->player->attackTimer = c.attackTimer;
        drev->player->shieldTimer = c.shieldTimer;
        EXPECT_EQ(!Bounds(Picture()).Empty(), c.shown) << c.image << " attack " << c.attackTimer << " shield "
                                                        << c.shieldTimer;
    }
}

// Whatever it drew, the screen ends with the whole screen as the draw area, no blending and nearest
// filtering.
TEST_F(PlayScreenTest, TheDrawingLeavesTheDefaultDrawingState) {
    Use({"gauge_mask.png", "demo_play.png"});
    data->demoPlay = 1;
    data->activeGauge = -500;
    drev->activeFlash = 3;
    drev->passiveFlash = 7;
    Picture();
    const kit::DrawState& state = kit::CurrentDrawState();
    EXPECT_EQ(state.blendMode, kit::KIT_BLENDMODE_NOBLEND);
    EXPECT_EQ(state.blendParam, 255);
    EXPECT_EQ(state.drawMode, kit::KIT_DRAWMODE_NEAREST);
    EXPECT_EQ(state.areaLeft, 0);
    EXPECT_EQ(state.areaTop, 0);
    EXPECT_EQ(state.areaRight, 640);
    EXPECT_EQ(state.areaBottom, 480);
    data->demoPlay = 0;
}

}  // namespace
