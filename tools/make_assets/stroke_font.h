// The game's lettering: a small stroke font of its own. Each glyph is a set of polylines on a grid four
// units wide and six high (y down), drawn as round-capped strokes of any weight; every glyph advances by
// the same width. It covers A-Z, 0-9, space and - . / : ? _ > (an arrow); any other character shows as
// a hollow box.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tools/make_assets/canvas.h"
#include "tools/make_assets/shapes.h"

namespace assets {

inline constexpr float kGlyphWidth = 4.0f;   // grid units
inline constexpr float kGlyphHeight = 6.0f;  // grid units

enum class Align { Left, Centre, Right };

struct TextStyle {
    float unit = 3.0f;            // pixels per grid unit
    float weight = 1.2f;          // stroke radius in pixels
    float advance = 6.0f;         // grid units from one glyph to the next
    float slant = 0.0f;           // x shift per unit of height above the baseline (italic)
    Colour top{1, 1, 1, 1};       // fill at the top of the glyph grid
    Colour bottom{1, 1, 1, 1};    // fill at the bottom
    float outline = 0.0f;         // outline width in pixels beyond the stroke
    Colour outlineColour{0, 0, 0, 1};
    float glow = 0.0f;            // blur radius of a halo under the text; 0 = none
    Colour glowColour{1, 1, 1, 0.5f};
};

// Width in pixels of a line of text from the left edge of its first glyph grid to the right edge of its
// last one (strokes reach `weight` beyond).
float TextWidth(std::string_view text, const TextStyle& style);

// The stroke centre lines of a line of text whose first glyph grid has its top-left corner at `origin`.
std::vector<Segment> TextSegments(std::string_view text, Point origin, const TextStyle& style);

// The top-left corner of the first glyph grid for text anchored at `anchor`: x is the left edge, the
// middle or the right edge of the line by `align`, and y is the vertical middle of the glyph grid.
Point TextOrigin(std::string_view text, Point anchor, Align align, const TextStyle& style);

// Draws text with its halo, outline and fill.
void DrawText(Canvas& canvas, std::string_view text, Point anchor, Align align, const TextStyle& style);

// Draws strokes in a text style; the fill's gradient runs over the glyph height from `top`.
void DrawStrokes(Canvas& canvas, std::span<const Segment> segments, float top, const TextStyle& style);

}  // namespace assets
