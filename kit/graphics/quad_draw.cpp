// Four-corner draws (rule 5): the image's corners top-left, top-right, bottom-right and bottom-left go to
// four screen points; the quad is drawn as the triangles (TL, TR, BR) and (TL, BR, BL).
#include <algorithm>
#include <cmath>

#include "kit/backend/backend.h"
#include "kit/graphics/render_context.h"
#include "kit/graphics/renderer.h"
#include "kit/graphics/row_shader.h"
#include "kit/graphics/texture_sampler.h"

namespace kit {

namespace {

constexpr double kCoordinateLimit = 1048576.0;  // 2^20

struct Point {
    double x, y;
};

// Twice the signed area of (a, b, p); positive when p lies below a rightward edge on the screen.
double EdgeValue(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// One edge of a triangle as seen from inside. Its value at a pixel centre is always computed from its two
// corners in one fixed order (the lesser point first) and negated as the triangle needs, so an edge that
// two triangles share (the quad's diagonal, or the side where two quads meet) gives exactly opposite
// values in the two, and no centre on it is drawn twice or missed.
struct Edge {
    Point a, b;
    double sign;    // the value is positive inside
    bool ownsTies;  // a top or left edge: centres exactly on it are inside

    Edge(Point from, Point to, double orientation) {
        const double dx = (to.x - from.x) * orientation;
        const double dy = (to.y - from.y) * orientation;
        ownsTies = dy < 0 || (dy == 0 && dx > 0);
        const bool swapped = to.x < from.x || (to.x == from.x && to.y < from.y);
        a = swapped ? to : from;
        b = swapped ? from : to;
        sign = swapped ? -orientation : orientation;
    }
    double Value(Point p) const { return sign * EdgeValue(a, b, p); }
    bool Inside(double value) const { return value > 0 || (value == 0 && ownsTies); }
};

struct Vertex {
    Point position;
    double u, v;
};

template <bool kBilinear>
void DrawTriangle(const Texture& texture, const Vertex& p0, const Vertex& p1, const Vertex& p2,
                  const RenderContext& context, RowShader shadeRow) {
    const double area = EdgeValue(p0.position, p1.position, p2.position);
    if (!(area != 0)) return;
    const double orientation = area > 0 ? 1.0 : -1.0;
    const Edge opposite0(p1.position, p2.position, orientation);  // weight of p0
    const Edge opposite1(p2.position, p0.position, orientation);  // weight of p1
    const Edge opposite2(p0.position, p1.position, orientation);  // weight of p2
    const double absArea = std::fabs(area);

    const double minX = std::min({p0.position.x, p1.position.x, p2.position.x});
    const double maxX = std::max({p0.position.x, p1.position.x, p2.position.x});
    const double minY = std::min({p0.position.y, p1.position.y, p2.position.y});
    const double maxY = std::max({p0.position.y, p1.position.y, p2.position.y});
    const int left = std::max(context.clipLeft, static_cast<int>(std::floor(minX)) - 1);
    const int right = std::min(context.clipRight, static_cast<int>(std::ceil(maxX)) + 1);
    const int top = std::max(context.clipTop, static_cast<int>(std::floor(minY)) - 1);
    const int bottom = std::min(context.clipBottom, static_cast<int>(std::ceil(maxY)) + 1);
    const double lastU = std::nextafter(static_cast<double>(texture.width), 0.0);
    const double lastV = std::nextafter(static_cast<double>(texture.height), 0.0);

    // Each edge value is monotone along a row, so the pixels inside form one run per row.
    auto inside = [&](double x, double y) {
        const Point centre{x, y};
        return opposite0.Inside(opposite0.Value(centre)) && opposite1.Inside(opposite1.Value(centre)) &&
               opposite2.Inside(opposite2.Value(centre));
    };
    SourcePoint points[kScreenWidth];
    uint32_t colours[kScreenWidth];
    for (int py = top; py < bottom; ++py) {
        const double y = py + 0.5;
        int first = left, last = right;
        while (first < last && !inside(first + 0.5, y)) ++first;
        while (last > first && !inside(last - 0.5, y)) --last;
        for (int px = first; px < last; ++px) {
            const Point centre{px + 0.5, y};
            const double w0 = opposite0.Value(centre), w1 = opposite1.Value(centre), w2 = opposite2.Value(centre);
            double u = (w0 * p0.u + w1 * p1.u + w2 * p2.u) / absArea;
            double v = (w0 * p0.v + w1 * p1.v + w2 * p2.v) / absArea;
            if constexpr (!kBilinear) {
                // Rounding may put a centre on the far edge a hair outside the image.
                u = std::clamp(u, 0.0, lastU);
                v = std::clamp(v, 0.0, lastV);
            }
            points[px - first] = SourcePoint{u, v};
        }
        if (first < last) {
            SampleRun<kBilinear>(texture, points, last - first, colours);
            shadeRow(context, context.pixels + py * kScreenWidth + first, colours,
                     context.mask ? context.mask + py * kScreenWidth + first : nullptr, last - first);
        }
    }
}

}  // namespace

void DrawTextureQuad(const Texture& texture, const double xs[4], const double ys[4], bool trans) {
    if (texture.width < 1 || texture.height < 1) return;
    for (int i = 0; i < 4; ++i) {
        if (!(std::fabs(xs[i]) <= kCoordinateLimit && std::fabs(ys[i]) <= kCoordinateLimit)) return;
    }
    const RenderContext context = CurrentRenderContext(trans);
    if (context.DrawsNothing()) return;
    const double w = texture.width, h = texture.height;
    const Vertex topLeft{{xs[0], ys[0]}, 0, 0};
    const Vertex topRight{{xs[1], ys[1]}, w, 0};
    const Vertex bottomRight{{xs[2], ys[2]}, w, h};
    const Vertex bottomLeft{{xs[3], ys[3]}, 0, h};
    const RowShader shadeRow = SelectRowShader(context);
    if (context.bilinear) {
        DrawTriangle<true>(texture, topLeft, topRight, bottomRight, context, shadeRow);
        DrawTriangle<true>(texture, topLeft, bottomRight, bottomLeft, context, shadeRow);
    } else {
        DrawTriangle<false>(texture, topLeft, topRight, bottomRight, context, shadeRow);
        DrawTriangle<false>(texture, topLeft, bottomRight, bottomLeft, context, shadeRow);
    }
}

}  // namespace kit
