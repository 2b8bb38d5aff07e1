/*
 * Lays out and draws text in a built-in stroke font. Characters reduces the text to one code per
 * character, and StrokesOf looks up each code's grid polylines. TextSegments parses those
 * polylines into pixel-space segments, stepping `advance` grid units per character, and TextOrigin
 * places the line from an anchor point and an alignment. DrawStrokes rasterises the segments
 * through Coverage in up to three layers, painted in this order: a blurred halo, an outline, and a
 * vertically graded fill. DrawText runs the whole path.
 */
#include "tools/make_assets/stroke_font.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

// Glyph outlines: polylines separated by '|', each a list of grid points "xy" (x 0..4, y 0..6). A single
// point is a dot.
struct Glyph {
    char c;
    std::string_view strokes;
};

// Lookup takes the first match in a linear scan, so only upper-case letters resolve. Lower-case
// letters fall through to the box.
constexpr Glyph kGlyphs[] = {
    {'A', "06 01 10 30 41 46|03 43"},
    {'B', "06 00 30 41 42 33 03|33 44 45 36 06"},
    {'C', "41 30 10 01 05 16 36 45"},
    {'D', "00 30 41 45 36 06 00"},
    {'E', "40 00 06 46|03 33"},
    {'F', "40 00 06|03 33"},
    {'G', "41 30 10 01 05 16 36 45 43 23"},
    {'H', "00 06|40 46|03 43"},
    {'I', "10 30|20 26|16 36"},
    {'J', "20 40 45 36 16 05"},
    {'K', "00 06|40 03 46"},
    {'L', "00 06 46"},
    {'M', "06 00 23 40 46"},
    {'N', "06 00 46 40"},
    {'O', "10 30 41 45 36 16 05 01 10"},
    {'P', "06 00 30 41 42 33 03"},
    {'Q', "10 30 41 45 36 16 05 01 10|24 46"},
    {'R', "06 00 30 41 42 33 03|23 46"},
    {'S', "41 30 10 01 02 13 33 44 45 36 16 05"},
    {'T', "00 40|20 26"},
    {'U', "00 05 16 36 45 40"},
    {'V', "00 26 40"},
    {'W', "00 06 23 46 40"},
    {'X', "00 46|40 06"},
    {'Y', "00 23 40|23 26"},
    {'Z', "00 40 06 46"},
    {'0', "10 30 41 45 36 16 05 01 10"},
    {'1', "11 20 26|16 36"},
    {'2', "01 10 30 41 42 06 46"},
    {'3', "01 10 30 41 42 33 13|33 44 45 36 16 05"},
    {'4', "30 04 44|30 36"},
    {'5', "40 00 02 32 43 45 36 06"},
    {'6', "30 10 01 05 16 36 45 43 32 02"},
    {'7', "00 40 41 26"},
    {'8', "10 30 41 42 33 13 02 01 10|13 04 05 16 36 45 44 33"},
    {'9', "16 36 45 41 30 10 01 03 14 44"},
    {'-', "13 33"},
    {'.', "26"},
    {'/', "06 40"},
    {':', "22|25"},
    {'?', "01 10 30 41 42 23 24|26"},
    {'_', "06 46"},
    {'>', "03 43|21 43 25"},
    {' ', ""},
};

// The fallback box is used for every code not in the table, including the '\x7f' that Characters
// emits for non-ASCII text.
constexpr std::string_view kUnknown = "00 40 46 06 00";

std::string_view StrokesOf(char c) {
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) return g.strokes;
    }
    return kUnknown;
}

// Splits text into characters: ASCII bytes as they are, every other UTF-8 sequence as one unknown.
std::vector<char> Characters(std::string_view text) {
    std::vector<char> out;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            out.push_back(ch);
        } else if (byte >= 0xC0) {
            out.push_back('\x7f');
        }
    }
    return out;
}

}  // namespace

float TextWidth(std::string_view text, const TextStyle& style) {
    const size_t n = Characters(text).size();
    if (n == 0) return 0.0f;
    // The width is (n−1) advances plus one glyph width. With the default style, "AB" gives (1·6 +
    // 4)·3 = 30 pixels.
    return (static_cast<float>(n - 1) * style.advance + kGlyphWidth) * style.unit;
}

std::vector<Segment> TextSegments(std::string_view text, Point origin, const TextStyle& style) {
    std::vector<Segment> out;
    float left = 0.0f;
    for (const char c : Characters(text)) {
        std::string_view rest = StrokesOf(c);
        while (!rest.empty()) {
            const size_t bar = rest.find('|');
            const std::string_view stroke = rest.substr(0, bar);
            // Without a further '|' the last stroke takes the rest of the string and the loop
            // ends.
            rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
            std::vector<Point> line;
            // The k + 1 bound makes sure two digits remain before a point is read; spaces between
            // points are skipped.
            for (size_t k = 0; k + 1 < stroke.size();) {
                if (stroke[k] == ' ') {
                    ++k;
                    continue;
                }
                const float gx = static_cast<float>(stroke[k] - '0');
                const float gy = static_cast<float>(stroke[k + 1] - '0');
                k += 2;
                // The slant shift grows with height above the bottom row (kGlyphHeight − gy). Row
                // 6 is not moved, and row 0 moves right by 6·slant units.
                const float x = origin.x + (left + gx + style.slant * (kGlyphHeight - gy)) * style.unit;
                line.push_back({x, origin.y + gy * style.unit});
            }
            // A single-point polyline becomes a zero-length segment, which Stroke draws as a disc
            // of the stroke radius, as for '.' and ':'.
            if (line.size() == 1) out.push_back({line[0], line[0]});
            for (size_t k = 1; k < line.size(); ++k) out.push_back({line[k - 1], line[k]});
        }
        // Every character advances by the same amount, including spaces and unknown boxes.
        left += style.advance;
    }
    return out;
}

Point TextOrigin(std::string_view text, Point anchor, Align align, const TextStyle& style) {
    const float width = TextWidth(text, style);
    float x = anchor.x;
    if (align == Align::Centre) x -= width * 0.5f;
    if (align == Align::Right) x -= width;
    // Moving up half the grid height centres the glyphs vertically on the anchor: origin.y is
    // anchor.y − 3·unit.
    return {x, anchor.y - kGlyphHeight * style.unit * 0.5f};
}

void DrawText(Canvas& canvas, std::string_view text, Point anchor, Align align, const TextStyle& style) {
    const Point origin = TextOrigin(text, anchor, align, style);
    // origin.y is passed as `top` so the fill gradient starts at the top of the glyph grid.
    DrawStrokes(canvas, TextSegments(text, origin, style), origin.y, style);
}

void DrawStrokes(Canvas& canvas, std::span<const Segment> segments, float top, const TextStyle& style) {
    const int w = canvas.Width();
    const int h = canvas.Height();
    if (style.glow > 0.0f) {
        Coverage halo(w, h);
        // The halo uses the same radius as the outline, is coloured on its own canvas, blurred
        // there, then composited first so that it lies under everything else.
        halo.Stroke(segments, style.weight + style.outline);
        Canvas glow(w, h);
        glow.PaintAll(Blend::Over, [&](float x, float y) {
            // The float pixel position is truncated to an index for At; positions outside the
            // raster read as 0 and give a fully faded colour.
            return Fade(style.glowColour, halo.At(static_cast<int>(x), static_cast<int>(y)));
        });
        glow.Blur(static_cast<int>(std::lround(style.glow)));
        canvas.Draw(glow, 0, 0, Blend::Over);
    }
    // The outline is painted before the fill, which covers its inner part and leaves a rim
    // `outline` pixels wide.
    if (style.outline > 0.0f) {
        Coverage outline(w, h);
        outline.Stroke(segments, style.weight + style.outline);
        canvas.PaintAll(Blend::Over, [&](float x, float y) {
            return Fade(style.outlineColour, outline.At(static_cast<int>(x), static_cast<int>(y)));
        });
    }
    Coverage fill(w, h);
    fill.Stroke(segments, style.weight);
    const float span = kGlyphHeight * style.unit;
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const float c = fill.At(static_cast<int>(x), static_cast<int>(y));
        // Uncovered pixels return fully transparent black, so Over leaves the canvas unchanged
        // there.
        if (c <= 0.0f) return Colour{0, 0, 0, 0};
        // The gradient parameter runs from the grid top over one glyph height and is clamped.
        // Round caps that reach past the grid take the end colours.
        const float t = std::clamp((y - top) / span, 0.0f, 1.0f);
        return Fade(Mix(style.top, style.bottom, t), c);
    });
}

}  // namespace assets
