// Shading a run of source colours onto a run of screen pixels, several pixels at a time. Every draw path
// samples its colours into a row and hands it here, so rules 6-9 (trans, bright, blend, mask) are applied
// in one place and equal PixelShader's per-pixel results exactly.
#pragma once

#include <cstdint>

#include "kit/graphics/render_context.h"

namespace kit {

// dst[i] = shade(dst[i], src[i]) for i < count, skipping pixels whose mask byte (if mask is not null) is
// non-zero.
using RowShader = void (*)(const RenderContext& context, uint32_t* dst, const uint32_t* src, const uint8_t* mask,
                           int count);

RowShader SelectRowShader(const RenderContext& context);

}  // namespace kit
