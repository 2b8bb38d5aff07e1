// The factor a break was scored with, shown over the broken gem as a sign and three (or four) digits that
// stay for 30 frames and then fade out.
#pragma once

#include <cstdint>

#include "play/effect.h"

class PublicData;

// The factor of a break's 40 points in the current mode: mode 0 the smaller level, 1 the active level,
// 2 the passive level, 3 their sum (0 for any other mode).
int BreakFactor(const PublicData& publicData);

class ScoreEffect : public Effect {
public:
    static constexpr int kDrawLayer = 12;

    // Shows the factor of the current mode and levels; draws nothing from the replay generator.
    ScoreEffect(const PlayPoint& pos, const ZUV::weak_object<PublicData>& publicData);

    void Draw() override;
    bool Process() override;  // false on the 114th call

    int32_t alpha = 255;
    int32_t frameCount = 0;
    int32_t multiplier;
    int32_t digitCount = 3;  // 4 above 999
};
