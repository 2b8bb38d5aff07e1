// A point or a velocity of the play field: x and y in screen pixels (y grows downwards); z is carried along
// and read by nothing.
#pragma once

#include "framework/draw_control.h"
#include "play/play_real.h"

struct PlayPoint {
    PlayReal x;
    PlayReal y;
    PlayReal z;
};

// Where to draw it.
inline ZUV::Position DrawPosition(const PlayPoint& point) { return {point.x.Raw(), point.y.Raw(), point.z.Raw()}; }

// The square of the distance of b from a in the plane: each difference, each square and the sum rounded.
inline PlayReal SquaredDistance(const PlayPoint& a, const PlayPoint& b) {
    const PlayReal dx = a.x - b.x;
    const PlayReal dy = a.y - b.y;
    return dx * dx + dy * dy;
}
