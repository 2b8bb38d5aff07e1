// The active attack ring that a red gem's break sets off: it flies at 9 pixels a frame in a random
// direction, turns back at the field's edges (five times, six when a corner takes both at once), and every
// frame sweeps the gems with a circle of radius 45 that breaks the clear ones. It goes once its centre has
// left the area from -60 to 700 by -60 to 540.
#pragma once

#include <cstdint>

#include "framework/animation.h"
#include "play/effect.h"

class ActiveAttackEffect : public Effect {
public:
    static constexpr int kDrawLayer = 11;
    static constexpr double kRingRadius = 45.0;

    // Takes the sheet's frames; draws its direction from the replay generator.
    ActiveAttackEffect(const PlayPoint& pos, const ZUV::weak_object<PublicData>& publicData, const Animation& sheet);

    void Draw() override;
    bool Process() override;

    PlayPoint velocity;
    Animation anim;
    int32_t bounces = 0;
    PlayReal angle;  // degrees: the drawn direction, the drawn number at first, then the travel less 90
};
