// Stretched draws between two corners (rule 2): u = (px+0.5-x1) * w / (x2-x1), likewise v.
#include <algorithm>

#include "kit/backend/backend.h"
#include "kit/graphics/render_context.h"
#include "kit/graphics/renderer.h"
#include "kit/graphics/row_shader.h"
#include "kit/graphics/texture_sampler.h"

namespace kit {

namespace {

template <bool kBilinear>
void DrawStretchedRows(const Texture& texture, int x1, int y1, int x2, int y2, const RenderContext& context,
                       RowShader shadeRow) {
    // The corners' box, in either order, is cut to the clip; right and bottom are exclusive.
    const int left = std::max(context.clipLeft, std::min(x1, x2));
    const int right = std::min(context.clipRight, std::max(x1, x2));
    const int top = std::max(context.clipTop, std::min(y1, y2));
    const int bottom = std::min(context.clipBottom, std::max(y1, y2));
    if (left >= right || top >= bottom) return;
    const double width = texture.width, height = texture.height;
    // Spans keep their sign, so corners given right to left flip the picture: x1 = 10, x2 = 0 and
    // width 4 map pixel 9 to u = (9.5 - 10) * 4 / -10 = 0.2.
    const double spanX = static_cast<double>(x2) - x1, spanY = static_cast<double>(y2) - y1;
    // u is monotone along a row, so the covered columns are one run.
    double columnU[kScreenWidth];
    // first and last bound the columns whose u lies in the texture; if they stay empty, nothing is
    // drawn.
    int first = right, last = left;
    for (int px = left; px < right; ++px) {
        const double u = ((px + 0.5) - x1) * width / spanX;
        columnU[px - left] = u;
        if (u >= 0 && u < width) {
            first = std::min(first, px);
            last = px + 1;
        }
    }
    if (first >= last) return;
    SourcePoint points[kScreenWidth];
    uint32_t colours[kScreenWidth];
    for (int py = top; py < bottom; ++py) {
        const double v = ((py + 0.5) - y1) * height / spanY;
        // Rows whose v lies outside the texture are skipped, so the sampler gets only covered
        // points.
        if (!(v >= 0 && v < height)) continue;
        // Each column's u was worked out once above; only v changes from row to row.
        for (int px = first; px < last; ++px) points[px - first] = SourcePoint{columnU[px - left], v};
        SampleRun<kBilinear>(texture, points, last - first, colours);
        shadeRow(context, context.pixels + py * kScreenWidth + first, colours,
                 context.mask ? context.mask + py * kScreenWidth + first : nullptr, last - first);
    }
}

}  // namespace

void DrawTextureStretched(const Texture& texture, int x1, int y1, int x2, int y2, bool trans) {
    // Zero spans would divide by zero in the u and v formulas, so they draw nothing.
    if (texture.width < 1 || texture.height < 1 || x1 == x2 || y1 == y2) return;
    const RenderContext context = CurrentRenderContext(trans);
    if (context.DrawsNothing()) return;
    const RowShader shadeRow = SelectRowShader(context);
    if (context.bilinear) {
        DrawStretchedRows<true>(texture, x1, y1, x2, y2, context, shadeRow);
    } else {
        DrawStretchedRows<false>(texture, x1, y1, x2, y2, context, shadeRow);
    }
}

}  // namespace kit
