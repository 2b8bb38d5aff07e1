// The burst of a broken gem, and the flash of a reflected laser segment: one pass through a frame sheet,
// drawn additively at a random turn. The animation moves on only when drawn, so the effect lives for as
// many drawn frames as its sheet has and goes in the step after the last.
#pragma once

#include <cstdint>

#include "framework/animation.h"
#include "play/effect.h"

class BreakEffect : public Effect {
public:
    static constexpr int kDrawLayer = 10;

    // Takes the sheet's frames; draws its turn from the replay generator.
    BreakEffect(const PlayPoint& pos, const ZUV::weak_object<PublicData>& publicData, const Animation& sheet);

    void Draw() override;
    bool Process() override;  // true until the sheet has been shown once

    Animation anim;
    int32_t angle;  // degrees, 0 to 360
};

class LaserEffect : public BreakEffect {
public:
    using BreakEffect::BreakEffect;
};
