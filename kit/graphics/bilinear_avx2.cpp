#include "kit/graphics/bilinear_avx2.h"

namespace kit {

namespace {

bool wideAllowed = true;

}  // namespace

bool AllowWideSampling(bool allow) {
    const bool previous = wideAllowed;
    wideAllowed = allow;
    return previous;
}

}  // namespace kit

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

#include <bit>

#define KIT_AVX2 __attribute__((target("avx2")))

namespace kit {

bool WideSamplingOn() {
    static const bool processorHasAvx2 = __builtin_cpu_supports("avx2");
    return wideAllowed && processorHasAvx2;
}

namespace {

// The arithmetic is the SSE2 sampler's (see texture_sampler.cpp), two points to a register and eight to a
// block, with the points worked out here rather than read from memory. A row goes in three passes: the
// points, where each block samples (and which of its points are covered), then the texels and their
// blends. Each pass has short chains of dependent steps, which the processor overlaps better than one long
// chain from a point to its blend.
//
// Where: u * 256 = (columnU + rowU) * (inverse * 256) + halfU * 256 exactly (scaling by 256 commutes with
// rounding), so a point is covered when 0 <= u * 256 and trunc(u * 256) < width * 256, and for u >= 0.5,
// s = floor((u - 0.5) * 256) = trunc(u * 256) - 128 holds the texel in its high bits and the weight in its
// low 8.
//
// Clamping: a covered point has -1 <= floor(u - 0.5) <= width - 1. Rule 3 then reads texel 0 twice, or the
// last texel twice, which comes to the same as reading texels 0 and 1 with weight 0, or the last two with
// weight 256. So s is held to 0 .. (width - 1) * 256, the texel to at most width - 2 and the weight is what
// is left: every point reads two neighbouring texels inside the texture, covered or not, with the weights
// that give rule 3's colour. The same for v.

// Where a block of eight points samples: the offsets of their top-left texels, wx in both 16-bit halves of
// each point's lane, and (256 - wy, wy) as a pair of 16-bit weights.
struct Block {
    alignas(32) int offsets[8];
    __m256i across, down;
};

// Eight points' u * 256 and v * 256, truncated.
struct Scaled256 {
    __m256i u, v;
};

// The first two passes over a row: its points, then where they sample.
class RowPlaces {
public:
    KIT_AVX2 RowPlaces(const Texture& texture, const RowPoints& points)
        : points_(points),
          rowU_(_mm256_set1_pd(points.rowU)),
          rowV_(_mm256_set1_pd(points.rowV)),
          scale_(_mm256_set1_pd(points.inverse * 256.0)),
          halfU_(_mm256_set1_pd(points.halfU * 256.0)),
          halfV_(_mm256_set1_pd(points.halfV * 256.0)),
          width_(_mm256_set1_pd(points.halfU * 512.0)),
          sizeU_(_mm256_set1_epi32(texture.width * 256)),
          sizeV_(_mm256_set1_epi32(texture.height * 256)),
          lastU_(_mm256_set1_epi32((texture.width - 1) * 256)),
          lastV_(_mm256_set1_epi32((texture.height - 1) * 256)),
          lastLeft_(_mm256_set1_epi32(texture.width - 2)),
          lastTop_(_mm256_set1_epi32(texture.height - 2)),
          stride_(_mm256_set1_epi32(texture.stride)) {}

    // Points i .. i+7 in 256ths of a texel, truncated; gives a bit for each point left of or above the texture.
    KIT_AVX2 unsigned Map(int i, Scaled256* points) const {
        __m256d uLow, uHigh, vLow, vHigh;
        Scaled(points_.columnU + i, rowU_, halfU_, points_.turn, &uLow, &uHigh);
        Scaled(points_.columnV + i, rowV_, halfV_, false, &vLow, &vHigh);
        points->u = Truncated(uLow, uHigh);
        points->v = Truncated(vLow, vHigh);
        // Truncation takes u * 256 in (-1, 0) to 0 as well: the sign bits of the doubles tell those apart (they
        // are never -0, as half the frame is added last).
        return static_cast<unsigned>(_mm256_movemask_pd(_mm256_or_pd(uLow, vLow)) |
                                     _mm256_movemask_pd(_mm256_or_pd(uHigh, vHigh)) << 4);
    }

    // Where the eight points sample; gives a bit for each that is not beyond the right or bottom edge.
    KIT_AVX2 unsigned Place(const Scaled256& points, Block* block) const {
        const __m256i u = points.u, v = points.v;
        // A point too far out for 32 bits truncates to 0x80000000: negative. Only the sign bit of each lane of
        // under counts.
        const __m256i under = _mm256_or_si256(u, v);
        const __m256i within = _mm256_and_si256(_mm256_cmpgt_epi32(sizeU_, u), _mm256_cmpgt_epi32(sizeV_, v));
        // For sampling, truncation does as well as the floor: both give s < 0 for u < 0.5, held to 0.
        const __m256i half = _mm256_set1_epi32(128);
        __m256i left, top;
        const __m256i wx = Clamp(_mm256_sub_epi32(u, half), lastU_, lastLeft_, &left);
        const __m256i wy = Clamp(_mm256_sub_epi32(v, half), lastV_, lastTop_, &top);
        _mm256_store_si256(reinterpret_cast<__m256i*>(block->offsets),
                           _mm256_add_epi32(_mm256_mullo_epi32(top, stride_), left));
        block->across = _mm256_or_si256(wx, _mm256_slli_epi32(wx, 16));
        block->down = _mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(256), wy), _mm256_slli_epi32(wy, 16));
        return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_andnot_si256(under, within))));
    }

private:
    // coordinate * 256 of four points (low) and the next four (high).
    KIT_AVX2 void Scaled(const double* column, __m256d row, __m256d half, bool turn, __m256d* low,
                         __m256d* high) const {
        *low = _mm256_add_pd(_mm256_mul_pd(_mm256_add_pd(_mm256_loadu_pd(column), row), scale_), half);
        *high = _mm256_add_pd(_mm256_mul_pd(_mm256_add_pd(_mm256_loadu_pd(column + 4), row), scale_), half);
        if (turn) {
            *low = _mm256_sub_pd(width_, *low);
            *high = _mm256_sub_pd(width_, *high);
        }
    }

    KIT_AVX2 static __m256i Truncated(__m256d low, __m256d high) {
        return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm256_cvttpd_epi32(low)), _mm256_cvttpd_epi32(high), 1);
    }

    // The first of the two texels along one axis (into first) and the weight of the second, from s.
    KIT_AVX2 static __m256i Clamp(__m256i s, __m256i last, __m256i lastFirst, __m256i* first) {
        const __m256i held = _mm256_min_epi32(_mm256_max_epi32(s, _mm256_setzero_si256()), last);
        *first = _mm256_min_epi32(_mm256_srli_epi32(held, 8), lastFirst);
        return _mm256_sub_epi32(held, _mm256_slli_epi32(*first, 8));
    }

    const RowPoints& points_;
    __m256d rowU_, rowV_, scale_, halfU_, halfV_, width_;
    __m256i sizeU_, sizeV_;        // the width and height times 256
    __m256i lastU_, lastV_;        // (width - 1) * 256 and (height - 1) * 256: s at the last texel
    __m256i lastLeft_, lastTop_;   // width - 2 and height - 2
    __m256i stride_;
};

// A byte shuffle that puts the channels of the texels at byte top and byte bottom side by side in 16-bit
// lanes (top, bottom for B, then G, R, A), in the low bytes or, shifted, in the high bytes.
struct Shuffle {
    char bytes[32];
};

constexpr Shuffle MakeShuffle(char top, char bottom, bool shifted) {
    Shuffle shuffle{};
    for (int c = 0; c < 4; ++c) {
        for (int half = 0; half < 2; ++half) {
            char* lane = shuffle.bytes + half * 16 + c * 4;
            lane[0 + shifted] = static_cast<char>(top + c);
            lane[1 - shifted] = static_cast<char>(0x80);
            lane[2 + shifted] = static_cast<char>(bottom + c);
            lane[3 - shifted] = static_cast<char>(0x80);
        }
    }
    return shuffle;
}

constexpr Shuffle kLeft = MakeShuffle(0, 8, false);
constexpr Shuffle kLeft256 = MakeShuffle(0, 8, true);
constexpr Shuffle kRight = MakeShuffle(4, 12, false);

class BlockBlender {
public:
    KIT_AVX2 explicit BlockBlender(const Texture& texture)
        : origin_(texture.origin),
          stride_(texture.stride),
          left_(Load(kLeft)),
          left256_(Load(kLeft256)),
          right_(Load(kRight)) {}

    // The colours of a block's eight points.
    KIT_AVX2 void Blend(const Block& block, uint32_t* colours) const {
        const __m256i c04 = Pair<0>(block), c15 = Pair<1>(block);
        const __m256i c26 = Pair<2>(block), c37 = Pair<3>(block);
        // packs keeps the 128-bit halves apart: points 0 1 2 3 | 4 5 6 7.
        const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(c04, c15), _mm256_packs_epi32(c26, c37));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(colours), bytes);
    }

private:
    // The blends of points k and k + 4, as four 32-bit channels B, G, R, A in each half.
    template <int kPoint>
    KIT_AVX2 __m256i Pair(const Block& block) const {
        constexpr int kSpread = kPoint * 0x55;  // the point's lane in all four lanes
        const __m256i raw = _mm256_inserti128_si256(_mm256_castsi128_si256(Texels(block.offsets[kPoint])),
                                                    Texels(block.offsets[kPoint + 4]), 1);
        // In 16-bit lanes, top and bottom rows side by side: the left column, the same times 256, the right.
        const __m256i left = _mm256_shuffle_epi8(raw, left_);
        const __m256i left256 = _mm256_shuffle_epi8(raw, left256_);
        const __m256i right = _mm256_shuffle_epi8(raw, right_);
        const __m256i rows = _mm256_add_epi16(
            left256, _mm256_mullo_epi16(_mm256_sub_epi16(right, left), _mm256_shuffle_epi32(block.across, kSpread)));
        const __m256i sum = _mm256_madd_epi16(_mm256_xor_si256(rows, _mm256_set1_epi16(-32768)),
                                              _mm256_shuffle_epi32(block.down, kSpread));
        return _mm256_srli_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32(32768 * 256 + 32768)), 16);
    }

    // A point's four texels: the top row's two (8 bytes) then the bottom row's two.
    KIT_AVX2 __m128i Texels(int offset) const {
        const uint32_t* top = origin_ + offset;
        const __m128i upper = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top));
        return _mm_castps_si128(_mm_loadh_pi(_mm_castsi128_ps(upper), reinterpret_cast<const __m64*>(top + stride_)));
    }

    KIT_AVX2 static __m256i Load(const Shuffle& shuffle) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(shuffle.bytes));
    }

    const uint32_t* origin_;
    int stride_;
    __m256i left_, left256_, right_;  // the byte shuffles of Pair
};

}  // namespace

// Along a row u and v are monotone, so the covered points form one run: from the first covered point to
// the last. Every block with a point of the run is blended.
KIT_AVX2 CoveredRun SampleCoveredRowAvx2(const Texture& texture, const RowPoints& points, int count,
                                         uint32_t* colours) {
    Block blocks[(kMaxRun + 7) / 8];
    const RowPlaces places(texture, points);
    CoveredRun run;
    const int blockCount = (count + 7) / 8;
    Scaled256 scaled[(kMaxRun + 7) / 8];
    unsigned negative[(kMaxRun + 7) / 8];
    for (int b = 0; b < blockCount; ++b) negative[b] = places.Map(8 * b, scaled + b);
    for (int b = 0; b < blockCount; ++b) {
        unsigned covered = places.Place(scaled[b], blocks + b) & ~negative[b];
        if (count - 8 * b < 8) covered &= (1u << (count - 8 * b)) - 1;
        if (covered == 0) continue;
        if (run.begin == run.end) run.begin = 8 * b + std::countr_zero(covered);
        run.end = 8 * b + 32 - std::countl_zero(covered);
    }
    if (run.begin == run.end) return run;
    const BlockBlender blender(texture);
    for (int b = run.begin / 8; b <= (run.end - 1) / 8; ++b) blender.Blend(blocks[b], colours + 8 * b);
    return run;
}

}  // namespace kit

#else

namespace kit {

bool WideSamplingOn() { return false; }

CoveredRun SampleCoveredRowAvx2(const Texture&, const RowPoints&, int, uint32_t*) { return {}; }

}  // namespace kit

#endif
