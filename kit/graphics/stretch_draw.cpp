// Stretched draws between two corners (rule 2): u = (px+0.5-x1) * w / (x2-x1), likewise v.
#include <algorithm>

#include "kit/backend/backend.h"
#include "kit/graphics/render_context.h"
#include "kit/graphics/renderer.h"
#include "kit/graphics/texture_sampler.h"

namespace kit {

namespace {

template <bool kBilinear, typename Shader>
void DrawStretchedRows(const Texture& texture, int x1, int y1, int x2, int y2, const RenderContext& context,
                       Shader shade) {
    const int left = std::max(context.clipLeft, std::min(x1, x2));
    const int right = std::min(context.clipRight, std::max(x1, x2));
    const int top = std::max(context.clipTop, std::min(y1, y2));
    const int bottom = std::min(context.clipBottom, std::max(y1, y2));
    if (left >= right || top >= bottom) return;
    const double width = texture.width, height = texture.height;
    const double spanX = static_cast<double>(x2) - x1, spanY = static_cast<double>(y2) - y1;
    double columnU[kScreenWidth];
    for (int px = left; px < right; ++px) columnU[px - left] = ((px + 0.5) - x1) * width / spanX;
    for (int py = top; py < bottom; ++py) {
        const double v = ((py + 0.5) - y1) * height / spanY;
        if (!(v >= 0 && v < height)) continue;
        uint32_t* dst = context.pixels + py * kScreenWidth;
        const uint8_t* mask = context.mask ? context.mask + py * kScreenWidth : nullptr;
        for (int px = left; px < right; ++px) {
            const double u = columnU[px - left];
            if (!(u >= 0 && u < width)) continue;
            if (mask && mask[px]) continue;
            shade(dst + px, Sample<kBilinear>(texture, u, v));
        }
    }
}

}  // namespace

void DrawTextureStretched(const Texture& texture, int x1, int y1, int x2, int y2, bool trans) {
    if (texture.width < 1 || texture.height < 1 || x1 == x2 || y1 == y2) return;
    const RenderContext context = CurrentRenderContext(trans);
    if (context.DrawsNothing()) return;
    WithPixelShader(context, [&](auto shade) {
        if (context.bilinear) {
            DrawStretchedRows<true>(texture, x1, y1, x2, y2, context, shade);
        } else {
            DrawStretchedRows<false>(texture, x1, y1, x2, y2, context, shade);
        }
    });
}

}  // namespace kit
