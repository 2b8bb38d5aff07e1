// The play screen: the scrolling back image, the background with its colour wipe, every registered object
// by layer, the player, and the head-up display (high score and score, the two gauges with their blink,
// shine and level-up flash, the levels, and the demo label). It ends with the whole screen as the draw
// area, no blending and nearest filtering.
#include <cstdint>

#include "framework/object_registry.h"
#include "framework/trunc_to_int.h"
#include "kit/graphics/draw_state.h"
#include "play/drev.h"
#include "play/play_trig.h"

namespace {

constexpr int kBackWidth = 1280;
constexpr int kBackStep = 7;        // pixels a frame
constexpr int kShineRun = 160;
constexpr int kGaugeFull = 10000;
constexpr int kGaugeBlink = 9000;
constexpr int kBarLeft = 30;
constexpr int kBarRight = 170;
constexpr int kFlashLength = 30;

// Draws a mapped image centred at (x, y), unturned at scale 1, with its transparency.
void DrawCentred(ZUV::DrawControl& draw, double x, double y, const char* key) {
    draw.DrawGraphWithKey(ZUV::Position{x, y, 0.0}, key, 0, 1, 1.0, 0.0);
}

// The right edge of a gauge's bar: x 30 for an empty gauge, 170 for a full one, beyond for more.
int GaugeBarRight(int32_t gauge) {
    return ZUV::TruncToInt((PlayReal(gauge) / kGaugeFull * 140 + 30).Raw());
}

// One gauge's bar in its row (top y, image centre y), clipped to how full it is, blinking near full, with
// the shine running over it.
void DrawGauge(ZUV::DrawControl& draw, int32_t gauge, int top, int centreY, const char* image, int32_t frame) {
    kit::SetDrawArea(kBarLeft, top, GaugeBarRight(gauge), 65);
    DrawCentred(draw, 100, centreY, image);
    if (gauge >= kGaugeBlink && frame % 2 == 1) DrawCentred(draw, 100, centreY, "gauge_mask.png");
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ALPHA, 100);
    DrawCentred(draw, 20 + static_cast<int>(int64_t{2} * frame % kShineRun), centreY, "gauge_effect00.png");
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
}

// A level-up flash at t (0 to 30): the bar's mask widening by t on each side and flattening as it fades.
// Then t moves on, to -1 (off) after 30.
void DrawFlash(ZUV::DrawControl& draw, int32_t& t, int rowOffset) {
    if (t < 0) return;
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ALPHA, (kFlashLength - t) * 255 / kFlashLength);
    const int q = t / 3;
    draw.DrawExtendGraphWithKey(ZUV::Position{double(kBarLeft - t), double(20 + rowOffset + q), 0.0}, "gauge_mask.png",
                                ZUV::Position{double(kBarRight + t), double(40 + rowOffset - q), 0.0}, 1);
    if (++t > kFlashLength) t = -1;
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
}

}  // namespace

void Drev::Draw() {
    PublicData& data = *publicData;
    ZUV::DrawControl& draw = *drawControl;

    const int scroll = static_cast<int>(int64_t{kBackStep} * frame % kBackWidth);
    DrawCentred(draw, 640 - scroll, 240, "back.png");
    DrawCentred(draw, 1920 - scroll, 240, "back.png");
    backManage->Draw(player);

    kit::SetDrawMode(kit::KIT_DRAWMODE_BILINEAR);
    const ObjectRegistry& registry = ObjectRegistry::Instance();
    for (size_t i = 0; i < registry.drawList.size(); ++i) registry.drawList[i]->Draw();
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
    if (player->alive != 0) player->Draw();
    kit::SetDrawMode(kit::KIT_DRAWMODE_NEAREST);

    DrawCentred(draw, 320, 50, "black_area.png");
    DrawCentred(draw, 372, 30, "hiscore.png");
    DrawCentred(draw, 372, 55, "score.png");
    draw.DrawNumber64(445, 22, data.hiScore, digitHandles, 2.0);
    draw.DrawNumber64(445, 47, data.score, digitHandles, 2.0);

    DrawGauge(draw, data.activeGauge, 20, 30, "active_gauge.png", frame);
    DrawGauge(draw, data.passiveGauge, 45, 55, "passive_gauge.png", frame);
    kit::SetDrawArea(0, 0, 640, 480);
    DrawCentred(draw, 100, 30, "active_gauge_frame.png");
    DrawCentred(draw, 100, 55, "passive_gauge_frame.png");
    DrawCentred(draw, 210, 30, "level.png");
    DrawCentred(draw, 210, 55, "level.png");
    draw.DrawNumber(240, 22, data.activeLevel, 3, 2.0, digitHandles);
    draw.DrawNumber(240, 47, data.passiveLevel, 3, 2.0, digitHandles);

    DrawFlash(draw, activeFlash, 0);
    DrawFlash(draw, passiveFlash, 25);

    if (data.demoPlay == 1) {
        // Opacity 5 to 75 and back every 120 frames.
        const PlayReal wave = PlaySin(PlayReal(frame) * ZUV::kDegreeToRadian * 3);
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ALPHA, ZUV::TruncToInt((wave * 35 + 40).Raw()));
        DrawCentred(draw, 320, 240, "demo_play.png");
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
    }
}
