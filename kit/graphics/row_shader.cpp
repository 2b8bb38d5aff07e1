#include "kit/graphics/row_shader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {

namespace {

#if defined(__SSE2__)

// Four pixels at a time in SSE2 (part of every x86-64 processor): two pixels per register as eight 16-bit
// channels, the same integer formulas as PixelShader lane by lane. Sixteen pixels that are all opaque or
// all transparent are told apart at once.

// (t + 127) / 255 for t up to 255 * 255: with x = t + 128, (x * 257) >> 16 = (x + x/256) / 256 rounded
// down, which is Mul255's (x + (x >> 8)) >> 8, as x + (x >> 8) is whole and falls short of x + x/256 by
// less than 1.
inline __m128i Div255(__m128i t) {
    return _mm_mulhi_epu16(_mm_add_epi16(t, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Each pixel's alpha in its four lanes.
inline __m128i SpreadAlpha(__m128i channels) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(channels, 0xFF), 0xFF); }

// The four alpha bytes of four pixels as one word.
inline uint32_t AlphaBytes(__m128i pixels) {
    const __m128i alphas = _mm_srli_epi32(pixels, 24);
    const __m128i words = _mm_packs_epi32(alphas, alphas);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

// All ones in the four bytes of each pixel whose mask byte is not 0.
inline __m128i MaskedPixels(const uint8_t* mask) {
    int bytes;
    __builtin_memcpy(&bytes, mask, 4);
    __m128i m = _mm_cvtsi32_si128(bytes);
    m = _mm_unpacklo_epi8(m, m);
    m = _mm_unpacklo_epi16(m, m);
    return _mm_andnot_si128(_mm_cmpeq_epi8(m, _mm_setzero_si128()), _mm_set1_epi8(-1));
}

// kFullParam: the blend parameter is 255, so that a pixel's strength is its alpha.
template <bool kAdditive, bool kBright, bool kFullParam>
class FourPixels {
public:
    explicit FourPixels(const RenderContext& context)
        : param_(_mm_set1_epi16(static_cast<short>(context.param))),
          bright_(_mm_setr_epi16(static_cast<short>(context.brightBlue), static_cast<short>(context.brightGreen),
                                 static_cast<short>(context.brightRed), 255, static_cast<short>(context.brightBlue),
                                 static_cast<short>(context.brightGreen), static_cast<short>(context.brightRed), 255)),
          fill_(_mm_set1_epi32(static_cast<int>(context.alphaFill))) {}

    // The parameter must not be 0 (the row shader draws nothing then). kMasked: mask points at as many bytes
    // as there are pixels.
    template <bool kMasked>
    void ShadeSixteen(uint32_t* dst, const uint32_t* src, const uint8_t* mask) const {
        __m128i s[4];
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) s[k] = Source(src + 4 * k);
        const __m128i every = _mm_and_si128(_mm_and_si128(s[0], s[1]), _mm_and_si128(s[2], s[3]));
        const __m128i any = _mm_or_si128(_mm_or_si128(s[0], s[1]), _mm_or_si128(s[2], s[3]));
        if (AlphaBytes(any) == 0) return;
        if (AlphaBytes(every) == 0xFFFFFFFFu) {
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k) ShadeOpaque<kMasked>(dst + 4 * k, s[k], kMasked ? mask + 4 * k : nullptr);
        } else {
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k) ShadeMixed<kMasked>(dst + 4 * k, s[k], kMasked ? mask + 4 * k : nullptr);
        }
    }

    // Four source pixels s (from Source) onto dst.
    template <bool kMasked>
    void ShadeFour(uint32_t* dst, __m128i s, const uint8_t* mask) const {
        const uint32_t alphas = AlphaBytes(s);
        if (alphas == 0) return;  // all four transparent: nothing changes
        if (alphas == 0xFFFFFFFFu) return ShadeOpaque<kMasked>(dst, s, mask);
        ShadeMixed<kMasked>(dst, s, mask);
    }

    // The same without looking for all transparent or all opaque first: inside a block of sixteen that is
    // neither, such tests are mostly wasted and their branches hard to foretell.
    template <bool kMasked>
    void ShadeMixed(uint32_t* dst, __m128i s, const uint8_t* mask) const {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
        const __m128i zero = _mm_setzero_si128();
        const __m128i aLow = Strength(_mm_unpacklo_epi8(s, zero)), aHigh = Strength(_mm_unpackhi_epi8(s, zero));
        const __m128i weak = _mm_packs_epi16(_mm_cmpeq_epi16(aLow, zero), _mm_cmpeq_epi16(aHigh, zero));
        Store<kMasked, true>(dst, d, Blend(s, d, aLow, aHigh), weak, mask);
    }

    // Source pixels with the alpha of trans 0 filled in.
    __m128i Source(const uint32_t* src) const {
        return _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), fill_);
    }

private:
    // Four opaque pixels: every strength is the parameter; at 255 alpha blending gives the source and
    // adding saturates.
    template <bool kMasked>
    void ShadeOpaque(uint32_t* dst, __m128i s, const uint8_t* mask) const {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
        __m128i result;
        if constexpr (!kFullParam || kBright) {
            result = Blend(s, d, param_, param_);
        } else {
            result = kAdditive ? _mm_or_si128(_mm_adds_epu8(d, s), Opaque()) : s;
        }
        Store<kMasked, false>(dst, d, result, _mm_setzero_si128(), mask);
    }

    static __m128i Opaque() { return _mm_set1_epi32(static_cast<int>(kOpaque)); }

    // a = mul(alpha, param) per pixel (brightness leaves alpha as it is).
    __m128i Strength(__m128i s) const {
        return kFullParam ? SpreadAlpha(s) : Div255(_mm_mullo_epi16(SpreadAlpha(s), param_));
    }

    // Four pixels blended with strengths a (two pixels' in each, a pixel's in its four lanes); alpha 255
    // (where a is 0 the pixel is kept as it was).
    __m128i Blend(__m128i s, __m128i d, __m128i aLow, __m128i aHigh) const {
        const __m128i zero = _mm_setzero_si128();
        __m128i sLow = _mm_unpacklo_epi8(s, zero), sHigh = _mm_unpackhi_epi8(s, zero);
        if constexpr (kBright) {
            sLow = Div255(_mm_mullo_epi16(sLow, bright_));
            sHigh = Div255(_mm_mullo_epi16(sHigh, bright_));
        }
        if constexpr (kAdditive) {
            const __m128i added =
                _mm_packus_epi16(Div255(_mm_mullo_epi16(sLow, aLow)), Div255(_mm_mullo_epi16(sHigh, aHigh)));
            return _mm_or_si128(_mm_adds_epu8(d, added), Opaque());
        } else {
            auto mix = [](__m128i s, __m128i d, __m128i a) {
                const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), a);
                return Div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, inverse)));
            };
            const __m128i low = mix(sLow, _mm_unpacklo_epi8(d, zero), aLow);
            const __m128i high = mix(sHigh, _mm_unpackhi_epi8(d, zero), aHigh);
            return _mm_or_si128(_mm_packus_epi16(low, high), Opaque());
        }
    }

    // Writes result where neither keep (when kKeeps) nor the mask (when kMasked) says to keep the screen's d.
    template <bool kMasked, bool kKeeps>
    static void Store(uint32_t* dst, __m128i d, __m128i result, __m128i keep, const uint8_t* mask) {
        if constexpr (kMasked) keep = _mm_or_si128(keep, MaskedPixels(mask));
        if constexpr (kKeeps || kMasked) result = _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, result));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), result);
    }

    __m128i param_, bright_, fill_;
};

template <bool kAdditive, bool kBright, bool kFullParam, bool kMasked>
void ShadeRun(const RenderContext& context, uint32_t* dst, const uint32_t* src, const uint8_t* mask, int count) {
    const FourPixels<kAdditive, kBright, kFullParam> four(context);
    const PixelShader<kAdditive, kBright> shade{context};
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        four.template ShadeSixteen<kMasked>(dst + i, src + i, kMasked ? mask + i : nullptr);
    }
    for (; i + 4 <= count; i += 4) {
        four.template ShadeFour<kMasked>(dst + i, four.Source(src + i), kMasked ? mask + i : nullptr);
    }
    for (; i < count; ++i) {
        if (!(kMasked && mask[i])) shade(dst + i, src[i]);
    }
}

template <bool kAdditive, bool kBright, bool kFullParam>
void ShadeRunMaskedOrNot(const RenderContext& context, uint32_t* dst, const uint32_t* src, const uint8_t* mask,
                         int count) {
    if (mask) {
        ShadeRun<kAdditive, kBright, kFullParam, true>(context, dst, src, mask, count);
    } else {
        ShadeRun<kAdditive, kBright, kFullParam, false>(context, dst, src, mask, count);
    }
}

template <bool kAdditive, bool kBright>
void ShadeRowWith(const RenderContext& context, uint32_t* dst, const uint32_t* src, const uint8_t* mask, int count) {
    if (context.param == 0) return;  // strength 0 for every pixel
    if (context.param == 255) {
        ShadeRunMaskedOrNot<kAdditive, kBright, true>(context, dst, src, mask, count);
    } else {
        ShadeRunMaskedOrNot<kAdditive, kBright, false>(context, dst, src, mask, count);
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
