// Where in a texture anything can show: the octagon of source points (u, v) that may sample a texel whose
// alpha is above 0, as bounds on u, v, u + v and u - v. A point outside it samples only transparent texels,
// by either filter, so a draw whose alpha counts leaves its pixel as it was.
#pragma once

#include "kit/graphics/renderer.h"

namespace kit {

struct AlphaReach {
    // Low and high bounds on u, v, u + v and u - v, in that order.
    double low[4] = {0, 0, 0, 0};
    double high[4] = {-1, -1, -1, -1};

    // True when every texel is transparent.
    bool Empty() const { return low[0] > high[0]; }
};

AlphaReach FindAlphaReach(const Texture& texture);

}  // namespace kit
