// Looks shared by the recipes: the palette, the lettering styles and a few drawing helpers.
#pragma once

#include <functional>
#include <string_view>

#include "tools/make_assets/canvas.h"
#include "tools/make_assets/shapes.h"
#include "tools/make_assets/stroke_font.h"

namespace assets {

// The palette.
inline const Colour kInk = Rgb(6, 10, 24);            // outlines and panel shade
inline const Colour kIce = Rgb(150, 220, 255);         // the front end's accent
inline const Colour kWhite = Rgb(255, 255, 255);
inline const Colour kGoldTop = Rgb(255, 252, 225);     // score digits, top to bottom
inline const Colour kGoldBottom = Rgb(255, 196, 84);
inline const Colour kCyanTop = Rgb(255, 255, 255);     // list digits and letters, top to bottom
inline const Colour kCyanBottom = Rgb(140, 215, 255);

// A lettering style whose strokes, outline included, fill `height` pixels less a margin of
// `margin` pixels above and below.
TextStyle FittedStyle(float height, float weight, float outline, float margin);

// Lettering of the given size, stroke weight and outline width: white fading to ice, outlined in the ink
// of the palette.
TextStyle Lettering(float unit, float weight, float outline);

// The small labels of the display: pale cyan with a dark outline, fitted to the picture's height and
// set against its right edge, next to the numbers drawn after them.
TextStyle LabelStyle(float height);
void DrawRightLabel(Canvas& canvas, std::string_view text);

// One character centred in each cell of a grid, row by row; a space leaves its cell empty.
void DrawGlyphCells(Canvas& canvas, std::string_view characters, int columns, int rows, const TextStyle& style);

// A rounded panel with a rim: fill inside, rim over the outermost `rimWidth` pixels.
void DrawPanel(Canvas& canvas, Point topLeft, Point bottomRight, float radius, Colour fill, Colour rim,
               float rimWidth);

// Distance in pixels from p to the nearest edge of a honeycomb of pointy-topped hexagons `width` pixels
// across (flat side to flat side), with a cell centred on the origin. Repeats every `width` pixels in x.
float HoneycombEdgeDistance(Point p, float width);

// A glowing dot or blob: colour at the centre fading to nothing at `radius` (additive pictures).
void AddGlow(Canvas& canvas, Point centre, float radius, Colour colour, float strength);

// Draws each cell of an effect sheet: paint(cell, frame, frames) on a black cell canvas, whose outer
// `border` pixels are then forced to black, copied into the sheet row by row.
void DrawSheet(Canvas& sheet, int columns, int rows, int border,
               const std::function<void(Canvas& cell, int frame, int frames)>& paint);

}  // namespace assets
