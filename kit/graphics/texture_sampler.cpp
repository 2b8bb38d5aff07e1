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

// Rule 3 for points whose four texels all lie inside the texture (no clamping), four points at a time in
// SSE2 (part of every x86-64 processor).
//
// Where and with what weight: for s = u - 0.5 >= 0, floor(s * 256) = 256 * floor(s) + floor(frac(s) * 256)
// (s * 256 is exact, and so is frac(s) = s - floor(s)), so one truncation gives the texel in its high bits
// and the weight in its low 8 bits, for u and v side by side.
//
// The blend, per channel: r = c0 * (256 - wx) + c1 * wx = c0 * 256 + (c1 - c0) * wx along each of the two
// rows (at most 65280: worked out modulo 2^16, it comes out exact), then
// (r_top * (256 - wy) + r_bottom * wy + 32768) >> 16. The second step runs in pmaddwd, which multiplies
// signed 16-bit numbers: it is given r - 32768, and the 32768 * 256 taken away is added back with the
// rounding half.
class InsideSampler {
public:
    explicit InsideSampler(const Texture& texture)
        : origin_(texture.origin),
          stride_(texture.stride),
          lastTopLeft_(_mm_setr_epi32(texture.width - 2, texture.height - 2, texture.width - 2, texture.height - 2)),
          rowStep_(_mm_setr_epi16(1, static_cast<short>(texture.stride), 1, static_cast<short>(texture.stride), 1,
                                  static_cast<short>(texture.stride), 1, static_cast<short>(texture.stride))) {}

    // Texel offsets come from pmaddwd: the stride and the row numbers must fit in signed 16 bits.
    static bool Usable(const Texture& texture) { return texture.stride < 32768 && texture.height < 32768; }

    // False, with nothing written, when one of the four points needs clamping.
    bool Four(const SourcePoint* points, uint32_t* colours) const {
        const __m128d s0 = Scaled(points[0]), s1 = Scaled(points[1]), s2 = Scaled(points[2]), s3 = Scaled(points[3]);
        if (_mm_movemask_pd(_mm_min_pd(_mm_min_pd(s0, s1), _mm_min_pd(s2, s3))) != 0) return false;
        const __m128i t01 = _mm_unpacklo_epi64(_mm_cvttpd_epi32(s0), _mm_cvttpd_epi32(s1));
        const __m128i t23 = _mm_unpacklo_epi64(_mm_cvttpd_epi32(s2), _mm_cvttpd_epi32(s3));
        if (_mm_movemask_epi8(_mm_or_si128(Beyond(t01), Beyond(t23))) != 0) return false;
        const Taps taps = MakeTaps(t01, t23);
        const __m128i c01 = _mm_packs_epi32(Blend<0>(taps), Blend<1>(taps));
        const __m128i c23 = _mm_packs_epi32(Blend<2>(taps), Blend<3>(taps));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(colours), _mm_packus_epi16(c01, c23));
        return true;
    }

    // The same for one point.
    bool One(const SourcePoint& point, uint32_t* colour) const {
        const __m128d s = Scaled(point);
        if (_mm_movemask_pd(s) != 0) return false;
        const __m128i t = _mm_cvttpd_epi32(s);  // the upper two lanes 0
        if ((_mm_movemask_epi8(Beyond(t)) & 0xFF) != 0) return false;
        const __m128i c = _mm_packs_epi32(Blend<0>(MakeTaps(t, t)), _mm_setzero_si128());
        *colour = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(c, c)));
        return true;
    }

private:
    // The texel offsets of four points and their weights: toward holds wx0 wy0 wx1 wy1 wx2 wy2 wx3 wy3,
    // pairs01 and pairs23 each weight after its complement (256 - w, w).
    struct Taps {
        alignas(16) uint32_t offsets[4];
        __m128i toward, pairs01, pairs23;
    };

    // (u - 0.5) * 256 and (v - 0.5) * 256: where a point is sampled, in 256ths of a texel.
    static __m128d Scaled(const SourcePoint& point) {
        const __m128d uv = reinterpret_cast<const __m128d&>(point);
        return _mm_mul_pd(_mm_sub_pd(uv, _mm_set1_pd(0.5)), _mm_set1_pd(256.0));
    }

    // All ones in the lanes of truncated scaled points (not negative) whose top-left texel has no texel right
    // of or below it. A point too far out for 32 bits truncates to 0x80000000 and is beyond too.
    __m128i Beyond(__m128i t) const { return _mm_cmpgt_epi32(_mm_srli_epi32(t, 8), lastTopLeft_); }

    Taps MakeTaps(__m128i t01, __m128i t23) const {
        Taps taps;
        const __m128i topLeft = _mm_packs_epi32(_mm_srli_epi32(t01, 8), _mm_srli_epi32(t23, 8));
        _mm_store_si128(reinterpret_cast<__m128i*>(taps.offsets), _mm_madd_epi16(topLeft, rowStep_));
        const __m128i lowByte = _mm_set1_epi32(0xFF);
        taps.toward = _mm_packs_epi32(_mm_and_si128(t01, lowByte), _mm_and_si128(t23, lowByte));
        const __m128i away = _mm_sub_epi16(_mm_set1_epi16(256), taps.toward);
        taps.pairs01 = _mm_unpacklo_epi16(away, taps.toward);
        taps.pairs23 = _mm_unpackhi_epi16(away, taps.toward);
        return taps;
    }

    // A 16-bit lane of the point's wx in all eight lanes.
    template <int kPoint>
    static __m128i SpreadX(__m128i v) {
        constexpr int kLane = kPoint % 2 == 0 ? 0x00 : 0xAA;
        if constexpr (kPoint < 2) {
            return _mm_shuffle_epi32(_mm_shufflelo_epi16(v, kLane), 0x00);
        } else {
            return _mm_shuffle_epi32(_mm_shufflehi_epi16(v, kLane), 0xAA);
        }
    }

    // The blend of point kPoint: its four channels (B, G, R, A) in 32-bit lanes.
    template <int kPoint>
    __m128i Blend(const Taps& taps) const {
        const uint32_t* top = origin_ + taps.offsets[kPoint];
        const __m128i toward = SpreadX<kPoint>(taps.toward);
        const __m128i pairs = kPoint < 2 ? taps.pairs01 : taps.pairs23;
        const __m128i rowWeights = _mm_shuffle_epi32(pairs, kPoint % 2 ? 0xFF : 0x55);
        // Texel bytes of the two rows interleaved: the left column's in the low half, the right's in the high.
        const __m128i texels = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)),
                                                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + stride_)));
        const __m128i zero = _mm_setzero_si128();
        const __m128i left = _mm_unpacklo_epi8(texels, zero), right = _mm_unpackhi_epi8(texels, zero);
        const __m128i rows = _mm_add_epi16(_mm_unpacklo_epi8(zero, texels),  // the left texels times 256
                                           _mm_mullo_epi16(_mm_sub_epi16(right, left), toward));
        const __m128i sum = _mm_madd_epi16(_mm_xor_si128(rows, _mm_set1_epi16(-32768)), rowWeights);
        return _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(32768 * 256 + 32768)), 16);
    }

    const uint32_t* origin_;
    int stride_;
    __m128i lastTopLeft_;  // the last texel column and row that still has one to its right and below
    __m128i rowStep_;      // 1 and the stride in turn: a texel's offset by pmaddwd
};

}  // namespace

// Blocks of four whose texels lie inside the texture go the fast way; a block with a point near the edge
// goes point by point, and only the points that need clamping take the plain formula. A run usually enters
// across an edge of the texture: its first points are taken one by one up to the first that is inside,
// and the blocks start after it.
void SampleBilinearRun(const Texture& texture, const SourcePoint* points, int count, uint32_t* colours) {
    if (!InsideSampler::Usable(texture)) {
        for (int i = 0; i < count; ++i) colours[i] = SampleBilinear(texture, points[i][0], points[i][1]);
        return;
    }
    const InsideSampler inside(texture);
    auto sampleOne = [&](int i) {
        if (inside.One(points[i], colours + i)) return true;
        colours[i] = SampleBilinear(texture, points[i][0], points[i][1]);
        return false;
    };
    int i = 0;
    while (i < count && !sampleOne(i)) ++i;
    if (i < count) ++i;  // past the first point inside
    for (; i + 4 <= count; i += 4) {
        if (inside.Four(points + i, colours + i)) continue;
        for (int k = i; k < i + 4; ++k) sampleOne(k);
    }
    for (; i < count; ++i) sampleOne(i);
}

#else

void SampleBilinearRun(const Texture& texture, const SourcePoint* points, int count, uint32_t* colours) {
    for (int i = 0; i < count; ++i) colours[i] = SampleBilinear(texture, points[i][0], points[i][1]);
}

#endif

}  // namespace kit
