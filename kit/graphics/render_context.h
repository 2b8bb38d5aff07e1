// What one image draw takes from the drawing state: where it paints, which pixels it may touch and how it
// blends. Made afresh by every draw call.
#pragma once

#include <cstdint>

#include "kit/graphics/pixel_ops.h"

namespace kit {

struct RenderContext {
    uint32_t* pixels = nullptr;                                    // the back screen, 640 pixels a row
    const uint8_t* mask = nullptr;                                 // the mask screen while mask use is on, else null
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;  // right and bottom excluded
    bool bilinear = false;
    bool additive = false;   // ADD; otherwise alpha blending (NOBLEND, ALPHA)
    uint32_t param = 255;    // 255 for NOBLEND
    uint32_t alphaFill = 0;  // kOpaque when the image's alpha is to be ignored (trans 0)
    uint32_t brightRed = 255, brightGreen = 255, brightBlue = 255;

    bool Bright() const { return brightRed != 255 || brightGreen != 255 || brightBlue != 255; }
    bool ClipEmpty() const { return clipLeft >= clipRight || clipTop >= clipBottom; }
    // A draw that can change nothing: empty clip, or a blend whose strength is 0.
    bool DrawsNothing() const { return ClipEmpty() || param == 0; }
};

RenderContext CurrentRenderContext(bool trans);

// Blends one source colour into one screen pixel by rules 6-8. The template arguments pick the blend and
// whether brightness applies, so the inner loops carry no per-pixel tests of the state. The row shader
// does the same several pixels at a time.
template <bool kAdditive, bool kBright>
struct PixelShader {
    const RenderContext& context;

    void operator()(uint32_t* dst, uint32_t src) const {
        src |= context.alphaFill;
        const uint32_t a = Mul255(src >> 24, context.param);
        if (a == 0) return;
        if constexpr (kBright) src = ApplyBright(src, context.brightRed, context.brightGreen, context.brightBlue);
        if constexpr (kAdditive) {
            *dst = BlendAdd(*dst, src, a);
        } else {
            *dst = a == 255 ? (src | kOpaque) : BlendAlpha(*dst, src, a);
        }
    }
};

}  // namespace kit
