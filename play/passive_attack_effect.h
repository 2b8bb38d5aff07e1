// The passive attack ring that a charged blue gem leaves where it stood: for 360 frames it sweeps the gems
// with a circle of radius 150 that breaks the clear ones, and tells the waiting yellow gems to launch
// (PublicData's passiveAttackRunning, set every frame and cleared when the ring goes).
#pragma once

#include <cstdint>

#include "play/effect.h"

class PassiveAttackEffect : public Effect {
public:
    static constexpr int kDrawLayer = 0;
    static constexpr double kRingRadius = 150.0;
    static constexpr int kLifetime = 360;

    // Draws its starting turn from the replay generator.
    PassiveAttackEffect(const PlayPoint& pos, const ZUV::weak_object<PublicData>& publicData);
    // Clears passiveAttackRunning, while PublicData is still there (also while it is being destroyed with
    // the ring still listed); never throws.
    ~PassiveAttackEffect() override;

    void Draw() override;
    bool Process() override;

    int32_t frameCount = 0;
    PlayReal angle;  // degrees
};
