#include "kit/graphics/row_shader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {

namespace {

#if defined(__SSE2__)

// Four pixels at a time in SSE2 (part of every x86-64 processor): two pixels per register as eight 16-bit
// channels, the same integer formulas as PixelShader lane by lane.
inline __m128i Div255(__m128i t) {
    t = _mm_add_epi16(t, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Each pixel's alpha in its four lanes.
inline __m128i SpreadAlpha(__m128i channels) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(channels, 0xFF), 0xFF); }

template <bool kAdditive, bool kBright>
struct FourPixels {
    bool copiesOpaque;  // an opaque pixel simply replaces the screen's (alpha blend at full strength)
    __m128i param, bright, fill;

    explicit FourPixels(const RenderContext& context)
        : copiesOpaque(!kAdditive && !kBright && context.param == 255),
          param(_mm_set1_epi16(static_cast<short>(context.param))),
          bright(_mm_setr_epi16(static_cast<short>(context.brightBlue), static_cast<short>(context.brightGreen),
                                static_cast<short>(context.brightRed), 255, static_cast<short>(context.brightBlue),
                                static_cast<short>(context.brightGreen), static_cast<short>(context.brightRed), 255)),
          fill(_mm_set1_epi32(static_cast<int>(context.alphaFill))) {}

    // Two pixels' channels blended with strength a (each pixel's in its four lanes).
    __m128i Blend(__m128i s, __m128i d, __m128i a) const {
        if constexpr (kBright) s = Div255(_mm_mullo_epi16(s, bright));
        if constexpr (kAdditive) {
            return _mm_add_epi16(d, Div255(_mm_mullo_epi16(s, a)));  // saturated by the pack
        } else {
            const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), a);
            return Div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, inverse)));
        }
    }

    // a = mul(alpha, param) per pixel (brightness leaves alpha as it is).
    __m128i Strength(__m128i s) const { return Div255(_mm_mullo_epi16(SpreadAlpha(s), param)); }

    void operator()(uint32_t* dst, const uint32_t* src, const uint8_t* mask) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
        const __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), fill);
        const int alphaBits = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(s, opaque), zero)) & 0x8888;
        if (alphaBits == 0x8888) return;  // all four transparent: nothing changes
        const bool allOpaque =
            (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(s, _mm_set1_epi32(0x00FFFFFF)), _mm_set1_epi8(-1))) &
             0x8888) == 0x8888;
        if (allOpaque && copiesOpaque && !mask) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
            return;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
        const __m128i sLow = _mm_unpacklo_epi8(s, zero), sHigh = _mm_unpackhi_epi8(s, zero);
        // With every alpha 255 the strength is the parameter itself.
        const __m128i aLow = allOpaque ? param : Strength(sLow);
        const __m128i aHigh = allOpaque ? param : Strength(sHigh);
        const __m128i low = Blend(sLow, _mm_unpacklo_epi8(d, zero), aLow);
        const __m128i high = Blend(sHigh, _mm_unpackhi_epi8(d, zero), aHigh);
        const __m128i result = _mm_or_si128(_mm_packus_epi16(low, high), opaque);
        // keep: all ones where the pixel stays as it was (strength 0, or masked).
        __m128i keep = _mm_packs_epi16(_mm_cmpeq_epi16(aLow, zero), _mm_cmpeq_epi16(aHigh, zero));
        if (mask) {
            int bytes;
            __builtin_memcpy(&bytes, mask, 4);
            __m128i m = _mm_cvtsi32_si128(bytes);
            m = _mm_unpacklo_epi8(m, m);
            m = _mm_unpacklo_epi16(m, m);
            keep = _mm_or_si128(keep, _mm_andnot_si128(_mm_cmpeq_epi8(m, zero), _mm_set1_epi8(-1)));
        }
        const __m128i out = _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, result));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
    }
};

template <bool kAdditive, bool kBright>
void ShadeRowWith(const RenderContext& context, uint32_t* dst, const uint32_t* src, const uint8_t* mask, int count) {
    const FourPixels<kAdditive, kBright> four(context);
    const PixelShader<kAdditive, kBright> shade{context};
    int i = 0;
    for (; i + 4 <= count; i += 4) four(dst + i, src + i, mask ? mask + i : nullptr);
    for (; i < count; ++i) {
        if (!(mask && mask[i])) shade(dst + i, src[i]);
    }
}

#else

template <bool kAdditive, bool kBright>
void ShadeRowWith(const RenderContext& context, uint32_t* dst, const uint32_t* src, const uint8_t* mask, int count) {
    const PixelShader<kAdditive, kBright> shade{context};
    for (int i = 0; i < count; ++i) {
        if (!(mask && mask[i])) shade(dst + i, src[i]);
    }
}

#endif

}  // namespace

RowShader SelectRowShader(const RenderContext& context) {
    const bool bright = context.Bright();
    if (context.additive) return bright ? ShadeRowWith<true, true> : ShadeRowWith<true, false>;
    return bright ? ShadeRowWith<false, true> : ShadeRowWith<false, false>;
}

}  // namespace kit
