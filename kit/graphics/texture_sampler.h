// Reads a texture at a source point (u, v) by rule 3 of the renderer: nearest or bilinear.
#pragma once

#include <cstdint>

#include "kit/graphics/renderer.h"

namespace kit {

// floor(x) for x well inside the int range.
inline int FloorToInt(double x) {
    const int i = static_cast<int>(x);
    return i - (x < i);
}

// (u, v) must be covered: 0 <= u < width, 0 <= v < height.
inline uint32_t SampleNearest(const Texture& texture, double u, double v) {
    return texture.origin[static_cast<int>(v) * texture.stride + static_cast<int>(u)];
}

// A pixel's channels B, G (first word) and R, A (second) in 32-bit lanes, room for channel x weight sums.
struct SpreadPixel {
    uint64_t blueGreen, redAlpha;
    explicit SpreadPixel(uint32_t p)
        : blueGreen((p & 0xFFu) | (static_cast<uint64_t>(p & 0xFF00u) << 24)),
          redAlpha(((p >> 16) & 0xFFu) | (static_cast<uint64_t>(p >> 24) << 32)) {}
};

// Rule 3's blend of four texels with 8-bit weights wx, wy towards the second column and row: each channel
// (sum of c * wx * wy + 32768) >> 16.
inline uint32_t Interpolate(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t wx, uint32_t wy) {
    const SpreadPixel c00(p00), c10(p10), c01(p01), c11(p11);
    const uint64_t w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
    constexpr uint64_t kHalf = 0x0000800000008000u;
    constexpr uint64_t kLanes = 0x000000FF000000FFu;
    const uint64_t bg =
        ((c00.blueGreen * w00 + c10.blueGreen * w10 + c01.blueGreen * w01 + c11.blueGreen * w11 + kHalf) >> 16) &
        kLanes;
    const uint64_t ra =
        ((c00.redAlpha * w00 + c10.redAlpha * w10 + c01.redAlpha * w01 + c11.redAlpha * w11 + kHalf) >> 16) & kLanes;
    return static_cast<uint32_t>(bg & 0xFF) | static_cast<uint32_t>(bg >> 24) | static_cast<uint32_t>(ra & 0xFF) << 16 |
           static_cast<uint32_t>(ra >> 32) << 24;
}

// (u, v) within the covered area, or a little beyond it; texels outside the texture are read from its
// nearest edge.
inline uint32_t SampleBilinear(const Texture& texture, double u, double v) {
    const double su = u - 0.5;
    const double sv = v - 0.5;
    const int fx = FloorToInt(su);
    const int fy = FloorToInt(sv);
    const uint32_t wx = static_cast<uint32_t>((su - fx) * 256.0);
    const uint32_t wy = static_cast<uint32_t>((sv - fy) * 256.0);
    const int lastX = texture.width - 1;
    const int lastY = texture.height - 1;
    const int x0 = fx < 0 ? 0 : (fx > lastX ? lastX : fx);
    const int x1 = fx + 1 < 0 ? 0 : (fx + 1 > lastX ? lastX : fx + 1);
    const uint32_t* row0 = texture.origin + (fy < 0 ? 0 : (fy > lastY ? lastY : fy)) * texture.stride;
    const uint32_t* row1 = texture.origin + (fy + 1 < 0 ? 0 : (fy + 1 > lastY ? lastY : fy + 1)) * texture.stride;
    return Interpolate(row0[x0], row0[x1], row1[x0], row1[x1], wx, wy);
}

// A source point as a pair of doubles (u, v).
typedef double SourcePoint __attribute__((vector_size(16)));

// The longest run of points sampled at once: a row of the screen.
constexpr int kMaxRun = 640;

// Samples a run of at most kMaxRun source points into colours: nearest (each point covered) or bilinear
// (each point within the covered area or a little beyond it).
void SampleNearestRun(const Texture& texture, const SourcePoint* points, int count, uint32_t* colours);
void SampleBilinearRun(const Texture& texture, const SourcePoint* points, int count, uint32_t* colours);

template <bool kBilinear>
inline void SampleRun(const Texture& texture, const SourcePoint* points, int count, uint32_t* colours) {
    if constexpr (kBilinear) {
        SampleBilinearRun(texture, points, count, colours);
    } else {
        SampleNearestRun(texture, points, count, colours);
    }
}

}  // namespace kit
