// How the player looks in a drawn frame: the attack ring's strength, the satellites' angular step and
// trail, the ship's image and tint. Pure functions of the player's state.
#pragma once

#include "framework/draw_control.h"
#include "play/play_point.h"
#include "play/play_real.h"

// Degrees the satellites turn in a frame: 3.5 at rest, rising to 15 halfway through an attack (timer 30)
// and back to 3.5 at its end.
PlayReal SatelliteStep(int attackTimer);
// The additive strength of the attack ring, 0 to 64 (64 at timer 30).
int AttackRingAlpha(int attackTimer);
// The opacity of trail entry i (0 the newest): 128, 117, 106, ..., 10.
int TrailAlpha(int i);
// Where a satellite stands: (60 * side, 0) turned by angleDeg degrees about the ship, in single precision.
ZUV::Position SatellitePosition(const PlayPoint& ship, PlayReal angleDeg, int side);

struct ShipLook {
    const char* image;
    int red;
    int green;
    int blue;
};
// The ship's image and tint by the player's mode (0 for any other value), pulsing with frameCount.
ShipLook ShipLookFor(int mode, int frameCount);
