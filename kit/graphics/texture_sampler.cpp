#include "kit/graphics/texture_sampler.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {

void SampleNearestRun(const Texture& texture, const SourcePoint* points, int count, uint32_t* colours) {
    const Texture t = texture;  // a copy the stores to colours cannot be taken to change
    for (int i = 0; i < count; ++i) colours[i] = SampleNearest(t, points[i][0], points[i][1]);
}

#if defined(__SSE2__)

namespace {

// A bilinear sample inside the texture, ready to be blended: where its top-left texel is and its two
// weights (wx in the low half, wy in the high half). An offset of -1: sampled already (an edge).
struct Tap {
    int offset;
    uint32_t weights;
};

// The blend of rule 3 for two texels side by side in two rows, in SSE2 (part of every x86-64
// processor). The sum is split exactly: per row and channel r = c0 * (256 - wx) + c1 * wx (at most 65280,
// so 16 bits hold it), then (r_top * (256 - wy) + r_bottom * wy + 32768) >> 16 from the full 32-bit
// products.
inline uint32_t InterpolateAdjacent(const uint32_t* row0, int stride, uint32_t weights) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i toward = _mm_cvtsi32_si128(static_cast<int>(weights));  // wx wy in 16-bit lanes
    const __m128i away = _mm_sub_epi16(_mm_set1_epi16(256), toward);
    const __m128i towardX = _mm_unpacklo_epi64(_mm_shufflelo_epi16(toward, 0x00), _mm_shufflelo_epi16(toward, 0x00));
    const __m128i awayX = _mm_unpacklo_epi64(_mm_shufflelo_epi16(away, 0x00), _mm_shufflelo_epi16(away, 0x00));
    const __m128i weightsY = _mm_unpacklo_epi64(_mm_shufflelo_epi16(away, 0x55), _mm_shufflelo_epi16(toward, 0x55));
    // c00 c10 c01 c11 as bytes, then [c00 | c01] and [c10 | c11] as 16-bit channels.
    const __m128i texels = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0)),
                                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + stride)));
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

}  // namespace

// In two passes, so that many samples are under way at once: first the floors and weights of every
// point (u and v together in the two lanes), then the blends. The same integers as SampleBilinear.
void SampleBilinearRun(const Texture& texture, const SourcePoint* points, int count, uint32_t* colours) {
    const Texture t = texture;
    Tap taps[kMaxRun];
    for (int i = 0; i < count; ++i) {
        const __m128d shifted = _mm_sub_pd(reinterpret_cast<const __m128d&>(points[i]), _mm_set1_pd(0.5));
        const __m128d truncated = _mm_cvtepi32_pd(_mm_cvttpd_epi32(shifted));
        const __m128d floors = _mm_sub_pd(truncated, _mm_and_pd(_mm_cmplt_pd(shifted, truncated), _mm_set1_pd(1.0)));
        const __m128i whole = _mm_cvttpd_epi32(floors);
        const int fx = _mm_cvtsi128_si32(whole);
        const int fy = _mm_cvtsi128_si32(_mm_srli_si128(whole, 4));
        if (static_cast<unsigned>(fx) < static_cast<unsigned>(t.width - 1) &&
            static_cast<unsigned>(fy) < static_cast<unsigned>(t.height - 1)) {
            const __m128i weights = _mm_cvttpd_epi32(_mm_mul_pd(_mm_sub_pd(shifted, floors), _mm_set1_pd(256.0)));
            taps[i] =
                Tap{fy * t.stride + fx, static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packs_epi32(weights, weights)))};
        } else {
            taps[i] = Tap{-1, 0};
            colours[i] = SampleBilinear(t, points[i][0], points[i][1]);
        }
    }
    for (int i = 0; i < count; ++i) {
        if (taps[i].offset >= 0) colours[i] = InterpolateAdjacent(t.origin + taps[i].offset, t.stride, taps[i].weights);
    }
}

#else

void SampleBilinearRun(const Texture& texture, const SourcePoint* points, int count, uint32_t* colours) {
    for (int i = 0; i < count; ++i) colours[i] = SampleBilinear(texture, points[i][0], points[i][1]);
}

#endif

}  // namespace kit
