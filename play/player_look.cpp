/*
 * Turns the player's attack timer, mode and frame count into drawing values: the satellite step,
 * ring and trail opacity, satellite positions and the ship's image and tint. Integer results are
 * truncated toward zero by Trunc.
 */
#include "play/player_look.h"

#include <cstdint>

#include "framework/trunc_to_int.h"
#include "kit/graphics/vector_rotation.h"
#include "play/play_trig.h"

namespace {

int Trunc(PlayReal value) { return ZUV::TruncToInt(value.Raw()); }

}  // namespace

PlayReal SatelliteStep(int attackTimer) {
    if (attackTimer == 0) return PlayReal(3.5);
    // Example: timer 15 gives 3.5 + 5.75 = 9.25, and timer 45 gives 26.5 - 17.25 = 9.25; the curve
    // is symmetric about 30, where it peaks at 15.
    if (attackTimer < 30) return 3.5 + 11.5 * PlayReal(attackTimer) / 30;
    return 26.5 - 11.5 * PlayReal(attackTimer) / 30;
}

int AttackRingAlpha(int attackTimer) {
    // k rises to 30 and falls back. Timer 45 gives k 15 and alpha 32.
    const int k = attackTimer < 30 ? attackTimer : 60 - attackTimer;
    return 64 * k / 30;
}

// Example: i 11 gives 128 - 352/3 = 10.67, truncated to 10.
int TrailAlpha(int i) { return Trunc(128 - PlayReal(i * 32) / 3); }

ZUV::Position SatellitePosition(const PlayPoint& ship, PlayReal angleDeg, int side) {
    const kit::Vector3 offset{static_cast<float>(60 * side), 0.0f, 0.0f};
    kit::Vector3 turned;
    kit::VectorRotationZ(&turned, &offset, static_cast<float>((angleDeg * ZUV::kDegreeToRadian).Raw()));
    return {static_cast<float>(ship.x.Raw()) + turned.x, static_cast<float>(ship.y.Raw()) + turned.y,
            static_cast<float>(ship.z.Raw()) + turned.z};
}

ShipLook ShipLookFor(int mode, int frameCount) {
    // 4 degrees a frame, so the pulse repeats every 90 frames. The 64-bit product keeps 4 *
    // frameCount from overflowing.
    const PlayReal s = PlaySin(PlayReal(static_cast<double>(4 * static_cast<int64_t>(frameCount))) *
                               ZUV::kDegreeToRadian);
    switch (mode) {
        case 1: {
            const int v = Trunc(205 + 50 * s);
            return {"player00_2.png", v, v, 255};
        }
        case 2: {
            const int v = Trunc(205 + 50 * s);
            return {"player00_3.png", 255, v, v};
        }
        case 3:
            return {"player00_0.png", Trunc(248 + 7 * s), Trunc(200 + 55 * s), 255};
        default: {
            const int v = Trunc(228 + 27 * s);
            return {"player00_1.png", v, v, v};
        }
    }
}
