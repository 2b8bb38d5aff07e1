// Rotated, scaled and mirrored draws (rule 2) and their fast path for plain translations (rule 4).
#include <algorithm>
#include <cmath>

#include "kit/backend/backend.h"
#include "kit/graphics/render_context.h"
#include "kit/graphics/renderer.h"
#include "kit/graphics/texture_sampler.h"

namespace kit {

namespace {

constexpr double kCoordinateLimit = 1048576.0;  // 2^20

struct PixelBox {
    int left, top, right, bottom;  // right and bottom excluded
};

bool Finite(const AffineMap& map) {
    return std::isfinite(map.centreX) && std::isfinite(map.centreY) && std::isfinite(map.cosAngle) &&
           std::isfinite(map.sinAngle) && std::isfinite(map.scale);
}

// The pixels that may be covered, cut to the draw area; false when there are none or the draw is out of
// all bounds.
bool ClippedBox(const AffineMap& map, const RenderContext& context, PixelBox* box) {
    const double halfW = map.frameWidth / 2.0 * map.scale;
    const double halfH = map.frameHeight / 2.0 * map.scale;
    const double extentX = std::fabs(map.cosAngle) * halfW + std::fabs(map.sinAngle) * halfH;
    const double extentY = std::fabs(map.sinAngle) * halfW + std::fabs(map.cosAngle) * halfH;
    const double left = map.centreX - extentX, right = map.centreX + extentX;
    const double top = map.centreY - extentY, bottom = map.centreY + extentY;
    if (!(left >= -kCoordinateLimit && right <= kCoordinateLimit && top >= -kCoordinateLimit &&
          bottom <= kCoordinateLimit)) {
        return false;
    }
    box->left = std::max(context.clipLeft, static_cast<int>(std::floor(left)) - 1);
    box->right = std::min(context.clipRight, static_cast<int>(std::ceil(right)) + 1);
    box->top = std::max(context.clipTop, static_cast<int>(std::floor(top)) - 1);
    box->bottom = std::min(context.clipBottom, static_cast<int>(std::ceil(bottom)) + 1);
    return box->left < box->right && box->top < box->bottom;
}

template <bool kBilinear, typename Shader>
void DrawAffineRows(const Texture& texture, const AffineMap& map, const PixelBox& box,
                    const RenderContext& context, Shader shade) {
    const double width = texture.width, height = texture.height;
    const double frameWidth = map.frameWidth;
    const double halfW = frameWidth / 2.0, halfH = map.frameHeight / 2.0;
    const double c = map.cosAngle, s = map.sinAngle, scale = map.scale;
    // dx * cos and dx * sin of every column, the same for every row.
    double columnCos[kScreenWidth], columnSin[kScreenWidth];
    const int count = box.right - box.left;
    for (int i = 0; i < count; ++i) {
        const double dx = (box.left + i + 0.5) - map.centreX;
        columnCos[i] = dx * c;
        columnSin[i] = dx * s;
    }
    for (int py = box.top; py < box.bottom; ++py) {
        const double dy = (py + 0.5) - map.centreY;
        const double rowSin = dy * s, rowCos = dy * c;
        uint32_t* dst = context.pixels + py * kScreenWidth + box.left;
        const uint8_t* mask = context.mask ? context.mask + py * kScreenWidth + box.left : nullptr;
        for (int i = 0; i < count; ++i) {
            double u = (columnCos[i] + rowSin) / scale + halfW;
            const double v = (rowCos - columnSin[i]) / scale + halfH;
            if (map.turn) u = frameWidth - u;
            if (!(u >= 0 && u < width && v >= 0 && v < height)) continue;
            if (mask && mask[i]) continue;
            shade(dst + i, Sample<kBilinear>(texture, u, v));
        }
    }
}

template <typename Shader>
void BlitRows(const Texture& texture, int offsetX, int offsetY, const RenderContext& context, Shader shade) {
    const int left = std::max(context.clipLeft, offsetX);
    const int right = std::min<long long>(context.clipRight, static_cast<long long>(offsetX) + texture.width);
    const int top = std::max(context.clipTop, offsetY);
    const int bottom = std::min<long long>(context.clipBottom, static_cast<long long>(offsetY) + texture.height);
    for (int py = top; py < bottom; ++py) {
        const uint32_t* src = texture.origin + (py - offsetY) * texture.stride + (left - offsetX);
        uint32_t* dst = context.pixels + py * kScreenWidth;
        if (context.mask) {
            const uint8_t* mask = context.mask + py * kScreenWidth;
            for (int px = left; px < right; ++px, ++src) {
                if (!mask[px]) shade(dst + px, *src);
            }
        } else {
            for (int px = left; px < right; ++px, ++src) shade(dst + px, *src);
        }
    }
}

bool ValidDraw(const Texture& texture, const AffineMap& map) {
    return texture.width > 0 && texture.height > 0 && texture.width <= map.frameWidth &&
           texture.height <= map.frameHeight && Finite(map) && map.scale > 0;
}

}  // namespace

void DrawAffineCore(const Texture& texture, const AffineMap& map, bool trans) {
    const RenderContext context = CurrentRenderContext(trans);
    if (context.DrawsNothing() || !ValidDraw(texture, map)) return;
    PixelBox box;
    if (!ClippedBox(map, context, &box)) return;
    WithPixelShader(context, [&](auto shade) {
        if (context.bilinear) {
            DrawAffineRows<true>(texture, map, box, context, shade);
        } else {
            DrawAffineRows<false>(texture, map, box, context, shade);
        }
    });
}

// With scale 1, angle 0 and no mirroring, u = px + K with K = 0.5 - centreX + frameWidth/2 exactly; when
// the centre lies on a half-pixel grid K is a multiple of 0.5, so texel floor(u) = px - offset for every
// covered pixel, and the covered pixels are exactly offset .. offset + w - 1 (w: the texture's width).
// Bilinear filtering lands on whole texels (weight 0) only when u - 0.5 is whole, i.e. K is not.
bool DrawAffineFast(const Texture& texture, const AffineMap& map, bool trans) {
    if (!ValidDraw(texture, map) || map.scale != 1.0 || map.cosAngle != 1.0 || map.sinAngle != 0.0 || map.turn) {
        return false;
    }
    const double kx = 0.5 - map.centreX + map.frameWidth / 2.0;
    const double ky = 0.5 - map.centreY + map.frameHeight / 2.0;
    if (!(std::fabs(kx) <= kCoordinateLimit && std::fabs(ky) <= kCoordinateLimit)) return false;
    if (kx * 2 != std::floor(kx * 2) || ky * 2 != std::floor(ky * 2)) return false;
    const RenderContext context = CurrentRenderContext(trans);
    if (context.bilinear && (kx == std::floor(kx) || ky == std::floor(ky))) return false;
    if (context.DrawsNothing()) return true;
    // The core also draws nothing when its bounding box leaves the coordinate limits.
    PixelBox box;
    if (!ClippedBox(map, context, &box)) return true;
    const int offsetX = -static_cast<int>(std::floor(kx));
    const int offsetY = -static_cast<int>(std::floor(ky));
    WithPixelShader(context, [&](auto shade) { BlitRows(texture, offsetX, offsetY, context, shade); });
    return true;
}

void DrawTextureAffine(const Texture& texture, const AffineMap& map, bool trans) {
    if (!DrawAffineFast(texture, map, trans)) DrawAffineCore(texture, map, trans);
}

}  // namespace kit
