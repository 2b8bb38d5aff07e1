/*
 * Copies the current draw state, the back screen and the active mask into a fresh RenderContext
 * for one draw.
 */
#include "kit/graphics/render_context.h"

#include "kit/graphics/back_screen.h"
#include "kit/graphics/draw_state.h"
#include "kit/graphics/mask.h"

namespace kit {

RenderContext CurrentRenderContext(bool trans) {
    const DrawState& state = CurrentDrawState();
    RenderContext context;
    context.pixels = MutableBackScreenPixels();
    context.mask = ActiveMaskScreen();
    context.clipLeft = state.areaLeft;
    context.clipTop = state.areaTop;
    context.clipRight = state.areaRight;
    context.clipBottom = state.areaBottom;
    context.bilinear = state.drawMode == KIT_DRAWMODE_BILINEAR;
    context.additive = state.blendMode == KIT_BLENDMODE_ADD;
    // NOBLEND forces 255, so a = mul(src.a, 255) = src.a.
    context.param = state.blendMode == KIT_BLENDMODE_NOBLEND ? 255u : static_cast<uint32_t>(state.blendParam);
    // With trans 0, kOpaque is OR-ed into every source pixel, making its alpha 255.
    context.alphaFill = trans ? 0u : kOpaque;
    context.brightRed = static_cast<uint32_t>(state.brightRed);
    context.brightGreen = static_cast<uint32_t>(state.brightGreen);
    context.brightBlue = static_cast<uint32_t>(state.brightBlue);
    return context;
}

}  // namespace kit
