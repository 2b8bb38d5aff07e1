// Reads a texture at a source point (u, v) by rule 3 of the renderer: nearest or bilinear.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kit/graphics/renderer.h"

namespace kit {

// floor(x) for x well inside the int range.
inline int FloorToInt(double x) {
    const int i = static_cast<int>(x);
    return i - (x < i);
}

// (u, v) must be covered: 0 <= u < width, 0 <= v < height.
[[gnu::always_inline]] inline uint32_t SampleNearest(const Texture& texture, double u, double v) {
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

// SampleBilinear for the inside of a texture worked out with SSE2 (part of every x86-64 processor): the
// floors and weights of u and v together, then the four texels' channels in 16-bit lanes. The sum is split
// exactly: per row and channel r = c0 * (256 - wx) + c1 * wx (at most 65280, so 16 bits hold it), then
// (r_top * (256 - wy) + r_bottom * wy + 32768) >> 16 from the full 32-bit products. The edges go to
// SampleBilinear.
[[gnu::always_inline]] inline uint32_t SampleBilinearAt(const Texture& texture, SourcePoint uv) {
#if defined(__SSE2__)
    const __m128d shifted = _mm_sub_pd(reinterpret_cast<__m128d>(uv), _mm_set1_pd(0.5));
    const __m128d truncated = _mm_cvtepi32_pd(_mm_cvttpd_epi32(shifted));
    const __m128d floors = _mm_sub_pd(truncated, _mm_and_pd(_mm_cmplt_pd(shifted, truncated), _mm_set1_pd(1.0)));
    const __m128i whole = _mm_cvttpd_epi32(floors);
    const int fx = _mm_cvtsi128_si32(whole);
    const int fy = _mm_cvtsi128_si32(_mm_srli_si128(whole, 4));
    if (static_cast<unsigned>(fx) < static_cast<unsigned>(texture.width - 1) &&
        static_cast<unsigned>(fy) < static_cast<unsigned>(texture.height - 1)) {
        // wx, wy in 16-bit lanes: [wx wy 0 0 wx wy 0 0], and 256 minus them.
        const __m128i weights = _mm_cvttpd_epi32(_mm_mul_pd(_mm_sub_pd(shifted, floors), _mm_set1_pd(256.0)));
        const __m128i toward = _mm_packs_epi32(weights, weights);
        const __m128i away = _mm_sub_epi16(_mm_set1_epi16(256), toward);
        const __m128i towardX =
            _mm_unpacklo_epi64(_mm_shufflelo_epi16(toward, 0x00), _mm_shufflelo_epi16(toward, 0x00));
        const __m128i awayX = _mm_unpacklo_epi64(_mm_shufflelo_epi16(away, 0x00), _mm_shufflelo_epi16(away, 0x00));
        const __m128i weightsY = _mm_unpacklo_epi64(_mm_shufflelo_epi16(away, 0x55), _mm_shufflelo_epi16(toward, 0x55));
        const uint32_t* row0 = texture.origin + fy * texture.stride + fx;
        const __m128i zero = _mm_setzero_si128();
        // c00 c01 c10 c11 as bytes, then [c00 | c01] and [c10 | c11] as 16-bit channels.
        const __m128i texels =
            _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0)),
                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + texture.stride)));
        const __m128i rows = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), awayX),
                                           _mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), towardX));
        const __m128i productLow = _mm_mullo_epi16(rows, weightsY);
        const __m128i productHigh = _mm_mulhi_epu16(rows, weightsY);
        const __m128i sum =
            _mm_add_epi32(_mm_unpacklo_epi16(productLow, productHigh), _mm_unpackhi_epi16(productLow, productHigh));
        __m128i channels = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(32768)), 16);
        channels = _mm_packs_epi32(channels, channels);
        return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(channels, channels)));
    }
#endif
    return SampleBilinear(texture, uv[0], uv[1]);
}

template <bool kBilinear>
[[gnu::always_inline]] inline uint32_t SampleAt(const Texture& texture, SourcePoint uv) {
    if constexpr (kBilinear) {
        return SampleBilinearAt(texture, uv);
    } else {
        return SampleNearest(texture, uv[0], uv[1]);
    }
}

}  // namespace kit
