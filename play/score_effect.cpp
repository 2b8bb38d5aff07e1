/*
 * Fixes the break factor from PublicData's mode and levels once, at creation. Process holds full
 * opacity for 29 frames, then fades. Draw shows an X sign followed by the factor's digits, from
 * the right.
 */
#include "play/score_effect.h"

#include <algorithm>

#include "framework/public_data/public_data.h"
#include "kit/graphics/draw_state.h"

int BreakFactor(const PublicData& publicData) {
    switch (publicData.mode) {
        case 0: return std::min(publicData.activeLevel, publicData.passiveLevel);
        case 1: return publicData.activeLevel;
        case 2: return publicData.passiveLevel;
        case 3: return publicData.activeLevel + publicData.passiveLevel;
        default: return 0;
    }
}

ScoreEffect::ScoreEffect(const PlayPoint& pos, const ZUV::weak_object<PublicData>& publicData)
    : Effect(kDrawLayer, publicData, pos) {
    drawControl->graphHandleMap = &publicData->graphHandleMap;
    multiplier = BreakFactor(*publicData);
    // Example: in mode 3 with levels 600 and 500 the factor is 1100, shown with four digits.
    if (multiplier > 999) digitCount = 4;
}

bool ScoreEffect::Process() {
    ++frameCount;
    // From call 30, alpha falls by 3 from 255. It reaches 0 after 85 fading calls, on call 114.
    if (frameCount >= 30) alpha -= 3;
    return alpha > 0;
}

void ScoreEffect::Draw() {
    static constexpr int kSignAt[2] = {120, 56};  // the letter X of the letter grid
    static constexpr int kSignSize[2] = {24, 28};
    static constexpr int kDigitSize[2] = {15, 18};
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ALPHA, alpha);
    // The wider half-width makes room for the fourth digit.
    const int halfWidth = digitCount == 4 ? 40 : 30;
    drawControl->DrawRectGraphWithKey({(pos.x - halfWidth).Raw(), (pos.y + 1).Raw(), pos.z.Raw()}, "name_font.png",
                                      kSignAt, kSignSize, 0, 1, 0.75);
    int rest = multiplier;
    for (int k = 0; k < digitCount; ++k) {
        // Takes the lowest remaining digit, so k counts from the right. 1100 draws 0, 0, 1, 1 at x
        // + halfWidth, then 20, 40 and 60 further left; glyphs are 15 apart in the font image.
        const int digitAt[2] = {rest % 10 * 15, 0};
        rest /= 10;
        drawControl->DrawRectGraphWithKey({(pos.x + halfWidth - 20 * k).Raw(), pos.y.Raw(), pos.z.Raw()},
                                          "score_font.png", digitAt, kDigitSize, 0, 1, 1.0);
    }
}
