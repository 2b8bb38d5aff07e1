// Integer colour arithmetic of the renderer on 0xAARRGGBB words. Two channels are worked on at once in
// the 16-bit lanes of a 32-bit word (red and blue; alpha and green); every result equals the per-channel
// formula of the renderer's rules exactly.
#pragma once

#include <cstdint>

namespace kit {

constexpr uint32_t kLaneMask = 0x00FF00FFu;
constexpr uint32_t kOpaque = 0xFF000000u;

// (a*b + 127) / 255 for a, b in 0..255.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// (t + 127) / 255 in both 16-bit lanes, each lane holding at most 255*255.
inline uint32_t Div255Lanes(uint32_t t) {
    t += 0x00800080u;
    return ((t + ((t >> 8) & kLaneMask)) >> 8) & kLaneMask;
}

// dst = (src*a + dst*(255-a) + 127) / 255 per colour channel; alpha 255.
inline uint32_t BlendAlpha(uint32_t dst, uint32_t src, uint32_t a) {
    const uint32_t ia = 255 - a;
    const uint32_t rb = Div255Lanes((src & kLaneMask) * a + (dst & kLaneMask) * ia);
    const uint32_t ag = Div255Lanes(((src >> 8) & kLaneMask) * a + ((dst >> 8) & kLaneMask) * ia);
    return kOpaque | (ag << 8) | rb;
}

// dst = min(255, dst + mul(src, a)) per colour channel; alpha 255.
inline uint32_t BlendAdd(uint32_t dst, uint32_t src, uint32_t a) {
    uint32_t rb = (dst & kLaneMask) + Div255Lanes((src & kLaneMask) * a);
    uint32_t g = ((dst >> 8) & 0xFFu) + Mul255((src >> 8) & 0xFFu, a);
    const uint32_t carry = rb & 0x01000100u;
    rb = (rb | (carry - (carry >> 8))) & kLaneMask;
    if (g > 255) g = 255;
    return kOpaque | (g << 8) | rb;
}

// Red, green and blue multiplied by the brightness; alpha kept.
inline uint32_t ApplyBright(uint32_t src, uint32_t red, uint32_t green, uint32_t blue) {
    return (src & kOpaque) | (Mul255((src >> 16) & 0xFFu, red) << 16) | (Mul255((src >> 8) & 0xFFu, green) << 8) |
           Mul255(src & 0xFFu, blue);
}

}  // namespace kit
