#include "kit/graphics/alpha_reach.h"

#include <algorithm>

namespace kit {

namespace {

bool Visible(uint32_t texel) { return (texel >> 24) != 0; }

}  // namespace

// A texel whose centre is (cx, cy) is read, by either filter and with the clamping at the edges, only by
// points within one texel of its centre across and down: nearest reads it for u in [cx - 0.5, cx + 0.5),
// bilinear for u in [cx - 1, cx + 1). Along a row of texels the extremes of u, u + v and u - v lie at the
// first and the last visible texel, so only those two are looked at.
AlphaReach FindAlphaReach(const Texture& texture) {
    AlphaReach reach;
    bool any = false;
    for (int y = 0; y < texture.height; ++y) {
        const uint32_t* row = texture.origin + static_cast<size_t>(y) * texture.stride;
        int first = 0;
        while (first < texture.width && !Visible(row[first])) ++first;
        if (first == texture.width) continue;
        int last = texture.width - 1;
        while (!Visible(row[last])) --last;
        const double cy = y + 0.5;
        const double left = first + 0.5, right = last + 0.5;
        const double low[4] = {left - 1, cy - 1, left + cy - 2, left - cy - 2};
        const double high[4] = {right + 1, cy + 1, right + cy + 2, right - cy + 2};
        for (int k = 0; k < 4; ++k) {
            reach.low[k] = any ? std::min(reach.low[k], low[k]) : low[k];
            reach.high[k] = any ? std::max(reach.high[k], high[k]) : high[k];
        }
        any = true;
    }
    return reach;
}

}  // namespace kit
