// Rotated, scaled and mirrored draws (rule 2) and their fast path for plain translations (rule 4).
#include <algorithm>
#include <cmath>

#include "kit/backend/backend.h"
#include "kit/graphics/alpha_reach.h"
#include "kit/graphics/bilinear_avx2.h"
#include "kit/graphics/render_context.h"
#include "kit/graphics/renderer.h"
#include "kit/graphics/row_points.h"
#include "kit/graphics/row_shader.h"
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

bool ValidDraw(const Texture& texture, const AffineMap& map) {
    return texture.width > 0 && texture.height > 0 && texture.width <= map.frameWidth &&
           texture.height <= map.frameHeight && Finite(map) && map.scale > 0;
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

// The affine core, row by row. Along a row u and v are monotone in px (every step of their evaluation
// is, rounding included), so the covered pixels of a row form one run. The row is first narrowed with the
// real-valued solution of 0 <= u < w, 0 <= v < h, only where u or v really changes along the row, with a
// pixel to spare (the rounded points stray from the real ones by far less); when the image's alpha counts,
// also to where its visible texels can show. The run's ends are found among the exact source points of what
// is left (by the wide sampler while it samples, when it is on), and only the run is sampled and shaded.
template <bool kBilinear>
class AffineRows {
public:
    // alpha: where the texture's visible texels can show, or null to draw the whole of it.
    AffineRows(const Texture& texture, const AffineMap& map, const PixelBox& box, const AlphaReach* alpha)
        : texture_(texture), map_(map), box_(box), inverse_(1.0 / map.scale) {
        const double uTrig = map.turn ? -map.cosAngle : map.cosAngle;  // u changes by uTrig * r a pixel
        bands_[0] = {0, static_cast<double>(texture.width), Reach(uTrig)};
        bands_[1] = {0, static_cast<double>(texture.height), Reach(-map.sinAngle)};
        if (alpha) {
            for (int k = 0; k < 2; ++k) {
                bands_[k].low = std::max(bands_[k].low, alpha->low[k]);
                bands_[k].high = std::min(bands_[k].high, alpha->high[k]);
            }
            bands_[2] = {alpha->low[2], alpha->high[2], Reach(uTrig - map.sinAngle)};
            bands_[3] = {alpha->low[3], alpha->high[3], Reach(uTrig + map.sinAngle)};
            bandCount_ = 4;
        }
        const int width = box.right - box.left;
        for (int i = 0; i < width; ++i) {
            const double dx = (box.left + i + 0.5) - map.centreX;
            columnU_[i] = dx * map.cosAngle;
            columnV_[i] = -(dx * map.sinAngle);
        }
        for (int i = width; i < width + 8; ++i) columnU_[i] = columnV_[i] = 0.0;
    }

    void Draw(const RenderContext& context, RowShader shadeRow) {
        SourcePoint points[kScreenWidth];
        uint32_t colours[kScreenWidth + 8];
        Span spans[kScreenHeight];
        const bool wide = kBilinear && CanSampleWide(texture_);
        RowPoints row;
        row.inverse = inverse_;
        row.halfU = map_.frameWidth / 2.0;
        row.halfV = map_.frameHeight / 2.0;
        row.turn = map_.turn;
        // The rows' spans first, in a loop of its own: its steps do not wait for one another.
        for (int py = box_.top; py < box_.bottom; ++py) spans[py - box_.top] = Narrowed(py);
        for (int py = box_.top; py < box_.bottom; ++py) {
            const double dy = (py + 0.5) - map_.centreY;
            row.rowU = dy * map_.sinAngle;
            row.rowV = dy * map_.cosAngle;
            const Span span = spans[py - box_.top];
            row.columnU = columnU_ + (span.first - box_.left);
            row.columnV = columnV_ + (span.first - box_.left);
            CoveredRun run;
            if (wide) {
                run = SampleCoveredRowAvx2(texture_, row, span.last - span.first, colours);
            } else {
                run = {0, span.last - span.first};
                while (run.begin < run.end && !Covered(row.At(run.begin))) ++run.begin;
                while (run.end > run.begin && !Covered(row.At(run.end - 1))) --run.end;
                const int count = run.end - run.begin;
                row.From(run.begin).Map(count, points);
                SampleRun<kBilinear>(texture_, points, count, colours + run.begin);
            }
            if (run.begin >= run.end) continue;
            const int x = span.first + run.begin;
            shadeRow(context, context.pixels + py * kScreenWidth + x, colours + run.begin,
                     context.mask ? context.mask + py * kScreenWidth + x : nullptr, run.end - run.begin);
        }
    }

private:
    bool Covered(SourcePoint uv) const {
        return uv[0] >= 0 && uv[0] < texture_.width && uv[1] >= 0 && uv[1] < texture_.height;
    }

    // The pixels of a row left to look at: first .. last-1.
    struct Span {
        int first, last;
    };

    // Row py's pixels whose real-valued (u, v) lie inside (and in reach of a visible texel, when that
    // counts), with a pixel to spare. The crossings are held to a few pixels around the box, so that they
    // can be rounded as ints.
    Span Narrowed(int py) const {
        const double dy = (py + 0.5) - map_.centreY;
        const double x0 = 0.5 - map_.centreX;  // dx = px + x0
        // The values of u and v at px = 0 on this row; they change by 1 / reach from one pixel to the next.
        double u = (x0 * map_.cosAngle + dy * map_.sinAngle) * inverse_ + map_.frameWidth / 2.0;
        if (map_.turn) u = map_.frameWidth - u;
        const double v = (dy * map_.cosAngle - x0 * map_.sinAngle) * inverse_ + map_.frameHeight / 2.0;
        const double starts[4] = {u, v, u + v, u - v};
        const double near = box_.left - 4.0, far = box_.right + 4.0;
        double low = near, high = far;
        for (int k = 0; k < bandCount_; ++k) {
            const Band& band = bands_[k];
            if (band.reach == 0) continue;
            const double a = (band.low - starts[k]) * band.reach, b = (band.high - starts[k]) * band.reach;
            low = std::max(low, std::min(a, b));
            high = std::min(high, std::max(a, b));
        }
        const int first = std::clamp(FloorNear(std::min(low, far)) - 1, box_.left, box_.right);
        const int last = std::clamp(-FloorNear(-std::max(high, near)) + 1, first, box_.right);
        return {first, last};
    }

    // The floor of x > -1024: truncation of a positive number is its floor.
    static int FloorNear(double x) { return static_cast<int>(x + 1024.0) - 1024; }

    // Pixels per unit of a coordinate along a row, where it changes by trig * r from one pixel to the next;
    // 0 where trig is below kSteady: then it counts as no change and does not narrow the run.
    double Reach(double trig) const { return std::fabs(trig) >= kSteady ? 1.0 / (trig * inverse_) : 0.0; }

    static constexpr double kSteady = 1e-6;

    // Where one of u, v, u + v and u - v may lie, and its pixels per unit along a row (0: not narrowing).
    struct Band {
        double low, high, reach;
    };

    const Texture& texture_;
    const AffineMap& map_;
    const PixelBox& box_;
    const double inverse_;  // r = 1/s, rounded once for the whole draw
    // u and v, then u + v and u - v when the visible texels narrow the rows too.
    Band bands_[4];
    int bandCount_ = 2;
    // dx cos and -(dx sin) of each column of the box, and 0 for eight more, which blocks of eight may read.
    double columnU_[kScreenWidth + 8];
    double columnV_[kScreenWidth + 8];
};

void BlitRows(const Texture& texture, int offsetX, int offsetY, const RenderContext& context, RowShader shadeRow) {
    const int left = std::max(context.clipLeft, offsetX);
    const int right = std::min<long long>(context.clipRight, static_cast<long long>(offsetX) + texture.width);
    const int top = std::max(context.clipTop, offsetY);
    const int bottom = std::min<long long>(context.clipBottom, static_cast<long long>(offsetY) + texture.height);
    for (int py = top; py < bottom; ++py) {
        const uint32_t* src = texture.origin + (py - offsetY) * texture.stride + (left - offsetX);
        shadeRow(context, context.pixels + py * kScreenWidth + left, src,
                 context.mask ? context.mask + py * kScreenWidth + left : nullptr, right - left);
    }
}

}  // namespace

void DrawAffineCore(const Texture& texture, const AffineMap& map, bool trans) {
    const RenderContext context = CurrentRenderContext(trans);
    if (context.DrawsNothing() || !ValidDraw(texture, map)) return;
    // Where the alpha counts, a pixel that samples only transparent texels stays as it was.
    const AlphaReach* alpha = trans ? texture.reach : nullptr;
    if (alpha && alpha->Empty()) return;
    PixelBox box;
    if (!ClippedBox(map, context, &box)) return;
    const RowShader shadeRow = SelectRowShader(context);
    if (context.bilinear) {
        AffineRows<true>(texture, map, box, alpha).Draw(context, shadeRow);
    } else {
        AffineRows<false>(texture, map, box, alpha).Draw(context, shadeRow);
    }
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
    BlitRows(texture, offsetX, offsetY, context, SelectRowShader(context));
    return true;
}

void DrawTextureAffine(const Texture& texture, const AffineMap& map, bool trans) {
    if (!DrawAffineFast(texture, map, trans)) DrawAffineCore(texture, map, trans);
}

}  // namespace kit
