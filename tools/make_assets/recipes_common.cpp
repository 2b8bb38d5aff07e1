/*
 * Shared lettering and drawing helpers. The style helpers size a TextStyle for DrawText from a
 * picture height or a unit. The drawing helpers each call Canvas::Paint over a bounding box with a
 * per-pixel colour function built from a shapes distance. DrawSheet renders each frame on its own
 * canvas and copies it into its grid cell.
 */
#include "tools/make_assets/recipes_common.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assets {

TextStyle FittedStyle(float height, float weight, float outline, float margin) {
    TextStyle style;
    style.weight = weight;
    style.outline = outline;
    // The unit is chosen so that kGlyphHeight units, plus stroke, outline and margin above and
    // below, fill height. For LabelStyle(20), that is 20 - 2 * (1.15 + 0.9 + 0.6) = 14.7 pixels
    // shared over kGlyphHeight.
    style.unit = (height - 2.0f * (weight + outline + margin)) / kGlyphHeight;
    return style;
}

TextStyle Lettering(float unit, float weight, float outline) {
    TextStyle style;
    style.unit = unit;
    style.weight = weight;
    style.outline = outline;
    style.top = kWhite;
    style.bottom = kIce;
    style.outlineColour = Fade(kInk, 0.95f);
    return style;
}

TextStyle LabelStyle(float height) {
    TextStyle style = FittedStyle(height, 1.15f, 0.9f, 0.6f);
    style.top = Rgb(225, 245, 255);
    style.bottom = Rgb(130, 200, 245);
    style.outlineColour = Fade(kInk, 0.9f);
    return style;
}

void DrawRightLabel(Canvas& canvas, std::string_view text) {
    const float h = static_cast<float>(canvas.Height());
    const TextStyle style = LabelStyle(h);
    // The right edge is pulled in by the stroke weight, the outline and one pixel, so the outline
    // of the last glyph stays on the canvas.
    const float right = static_cast<float>(canvas.Width()) - style.weight - style.outline - 1.0f;
    DrawText(canvas, text, {right, h * 0.5f}, Align::Right, style);
}

void DrawGlyphCells(Canvas& canvas, std::string_view characters, int columns, int rows, const TextStyle& style) {
    // Integer division sets the cell size: a width of 100 with 3 columns gives 33-pixel cells and
    // leaves one pixel unused. Characters past columns * rows are ignored.
    const float cellW = static_cast<float>(canvas.Width() / columns);
    const float cellH = static_cast<float>(canvas.Height() / rows);
    for (size_t i = 0; i < characters.size() && i < static_cast<size_t>(columns * rows); ++i) {
        if (characters[i] == ' ') continue;
        const float col = static_cast<float>(static_cast<int>(i) % columns);
        const float row = static_cast<float>(static_cast<int>(i) / columns);
        const Point centre{(col + 0.5f) * cellW, (row + 0.5f) * cellH};
        DrawText(canvas, std::string(1, characters[i]), centre, Align::Centre, style);
    }
}

void DrawPanel(Canvas& canvas, Point topLeft, Point bottomRight, float radius, Colour fill, Colour rim,
               float rimWidth) {
    const Point centre = (topLeft + bottomRight) * 0.5f;
    const Point half = (bottomRight - topLeft) * 0.5f;
    // The box is widened by one pixel on each side so the antialiased edge is painted too.
    const int x0 = static_cast<int>(std::floor(topLeft.x)) - 1;
    const int y0 = static_cast<int>(std::floor(topLeft.y)) - 1;
    const int x1 = static_cast<int>(std::ceil(bottomRight.x)) + 1;
    const int y1 = static_cast<int>(std::ceil(bottomRight.y)) + 1;
    canvas.Paint(x0, y0, x1, y1, Blend::Over, [&](float x, float y) {
        const float d = BoxDistance({x, y}, centre, half, radius);
        const float inside = Cover(d);
        // d is negative inside, so d + rimWidth stays negative only deeper than rimWidth. There
        // inner is near 1 and the fill shows; nearer the edge the rim shows.
        const float inner = Cover(d + rimWidth);
        // Fill where inside the inner edge, rim in the band between.
        const Colour c = Mix(rim, fill, inner);
        return Fade(c, inside);
    });
}

float HoneycombEdgeDistance(Point p, float width) {
    // For width 40 the corner radius is about 23.09, so rows repeat every 3 * 23.09 ≈ 69.28 pixels
    // and columns every 40.
    const float side = width / std::sqrt(3.0f);  // centre to corner
    const Point period{width, 3.0f * side};
    const Point half = period * 0.5f;
    auto local = [&](Point q) {
        return Point{q.x - std::floor(q.x / period.x) * period.x - half.x,
                     q.y - std::floor(q.y / period.y) * period.y - half.y};
    };
    // Cells sit on two interleaved rectangular lattices; the nearer centre owns the point.
    const Point a = local(p + half);
    // Each local vector is measured from the centre of its lattice's cell. The second lattice is
    // offset by half a period in both axes.
    const Point b = local(p);
    const Point q = Length(a) < Length(b) ? a : b;
    // The distance uses hex norm: |x| measures against the vertical flat sides, and the 0.5 /
    // 0.866 projection measures against the slanted ones. The result is width / 2 at a centre, 20
    // for width 40, and 0 on an edge.
    const float d = std::max(std::fabs(q.x), 0.5f * std::fabs(q.x) + 0.8660254f * std::fabs(q.y));
    return width * 0.5f - d;
}

void AddGlow(Canvas& canvas, Point centre, float radius, Colour colour, float strength) {
    const int x0 = static_cast<int>(std::floor(centre.x - radius));
    const int y0 = static_cast<int>(std::floor(centre.y - radius));
    const int x1 = static_cast<int>(std::ceil(centre.x + radius)) + 1;
    const int y1 = static_cast<int>(std::ceil(centre.y + radius)) + 1;
    canvas.Paint(x0, y0, x1, y1, Blend::Add, [&](float x, float y) {
        // r runs from 0 at the centre to 1 at radius, and the squared falloff gives a quarter of
        // strength at half radius. Alpha is capped at 1.
        const float r = Length(Point{x, y} - centre) / radius;
        if (r >= 1.0f) return Colour{0, 0, 0, 0};
        const float falloff = (1.0f - r) * (1.0f - r);
        return Colour{colour.r, colour.g, colour.b, std::min(1.0f, strength * falloff)};
    });
}

void DrawSheet(Canvas& sheet, int columns, int rows, int border,
               const std::function<void(Canvas& cell, int frame, int frames)>& paint) {
    // Truncating division sets the cell size, and frames run left to right and then down. Each
    // cell starts opaque black, is painted, has its border forced back to black, and is then drawn
    // at its grid position.
    const int cellW = sheet.Width() / columns;
    const int cellH = sheet.Height() / rows;
    const int frames = columns * rows;
    for (int frame = 0; frame < frames; ++frame) {
        Canvas cell(cellW, cellH, Colour{0, 0, 0, 1});
        paint(cell, frame, frames);
        for (int y = 0; y < cellH; ++y) {
            for (int x = 0; x < cellW; ++x) {
                if (x < border || y < border || x >= cellW - border || y >= cellH - border) {
                    cell.Pixel(x, y) = Colour{0, 0, 0, 1};
                }
            }
        }
        sheet.Draw(cell, (frame % columns) * cellW, (frame / columns) * cellH, Blend::Over);
    }
}

}  // namespace assets
