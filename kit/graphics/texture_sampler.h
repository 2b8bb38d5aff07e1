// Reads a texture at a source point (u, v) by rule 3 of the renderer: nearest or bilinear.
#pragma once

#include <cmath>
#include <cstdint>

#include "kit/graphics/pixel_ops.h"
#include "kit/graphics/renderer.h"

namespace kit {

// (u, v) must be covered: 0 <= u < width, 0 <= v < height.
inline uint32_t SampleNearest(const Texture& texture, double u, double v) {
    return texture.origin[static_cast<int>(v) * texture.stride + static_cast<int>(u)];
}

// Any finite (u, v); texels outside the texture are read from its nearest edge.
inline uint32_t SampleBilinear(const Texture& texture, double u, double v) {
    const double su = u - 0.5;
    const double sv = v - 0.5;
    const double fu = std::floor(su);
    const double fv = std::floor(sv);
    const uint32_t wx = static_cast<uint32_t>((su - fu) * 256.0);
    const uint32_t wy = static_cast<uint32_t>((sv - fv) * 256.0);
    const int lastX = texture.width - 1;
    const int lastY = texture.height - 1;
    auto clampTo = [](double value, int last) {
        return value < 0 ? 0 : (value > last ? last : static_cast<int>(value));
    };
    const int x0 = clampTo(fu, lastX);
    const int x1 = clampTo(fu + 1, lastX);
    const uint32_t* row0 = texture.origin + clampTo(fv, lastY) * texture.stride;
    const uint32_t* row1 = texture.origin + clampTo(fv + 1, lastY) * texture.stride;
    return Interpolate(row0[x0], row0[x1], row1[x0], row1[x1], wx, wy);
}

template <bool kBilinear>
inline uint32_t Sample(const Texture& texture, double u, double v) {
    if constexpr (kBilinear) {
        return SampleBilinear(texture, u, v);
    } else {
        return SampleNearest(texture, u, v);
    }
}

}  // namespace kit
