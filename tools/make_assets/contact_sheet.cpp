/*
 * Lays every image entry of the catalogue out on one grid picture for review. DrawContactSheet
 * keeps only the entries whose format IsImage accepts, renders each through RenderPicture and
 * scales it with FitToBox. It then stamps the picture centred in its tile, with its name in
 * capitals beneath. Tiles fill rows of five, left to right, and the sheet grows downward with the
 * number of pictures.
 */
#include "tools/make_assets/contact_sheet.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tools/make_assets/catalogue.h"
#include "tools/make_assets/generate.h"
#include "tools/make_assets/stroke_font.h"

namespace assets {

namespace {

// A tile is the picture box, a label strip under it and a gap to the right and below; the sheet
// adds one more gap on its left and top edges.
constexpr int kColumns = 5;
constexpr int kBoxW = 256;     // the picture area of a tile
constexpr int kBoxH = 160;
constexpr int kLabelH = 16;
constexpr int kGap = 8;
constexpr int kTileW = kBoxW + kGap;
constexpr int kTileH = kBoxH + kLabelH + kGap;

// The picture scaled by a whole factor to fit the tile: shrunk by averaging, or enlarged by repeating
// pixels (up to four times) when small.
Canvas FitToBox(const Canvas& picture) {
    const int w = picture.Width();
    const int h = picture.Height();
    if (w > kBoxW || h > kBoxH) {
        // Ceiling divisions give the smallest whole factor that brings both sides within the box;
        // e.g. 640×480 gives max(895/256, 639/160) = max(3, 3) = 3.
        const int factor = std::max((w + kBoxW - 1) / kBoxW, (h + kBoxH - 1) / kBoxH);
        return picture.Shrink(factor);
    }
    // Only pictures that already fit reach here; e.g. 32×32 gives min(8, 5) = 5, clamped to 4, so
    // the result is 128×128.
    const int factor = std::clamp(std::min(kBoxW / w, kBoxH / h), 1, 4);
    Canvas out(w * factor, h * factor);
    for (int y = 0; y < out.Height(); ++y) {
        // Nearest-neighbour enlargement: each source pixel becomes a factor×factor block.
        for (int x = 0; x < out.Width(); ++x) out.Pixel(x, y) = picture.Pixel(x / factor, y / factor);
    }
    return out;
}

std::string Label(const Asset& asset) {
    std::string label;
    // The cast to unsigned char keeps std::toupper away from negative char values, which it does
    // not accept.
    for (const char c : asset.name) label += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return label;
}

}  // namespace

Canvas DrawContactSheet() {
    std::vector<const Asset*> pictures;
    for (const Asset& asset : Catalogue()) {
        if (IsImage(asset.format)) pictures.push_back(&asset);
    }
    // Ceiling division; e.g. 12 pictures make 3 rows of 5.
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    Canvas sheet(kColumns * kTileW + kGap, rows * kTileH + kGap, Rgb(40, 44, 52));

    TextStyle label;
    label.unit = 1.6f;
    label.weight = 0.7f;
    label.advance = 5.5f;
    label.top = label.bottom = Rgb(230, 235, 240);

    for (size_t i = 0; i < pictures.size(); ++i) {
        const Asset& asset = *pictures[i];
        // Picture index i goes to column i % 5 and row i / 5; e.g. i = 7 is column 2 of row 1.
        const int left = kGap + static_cast<int>(i % kColumns) * kTileW;
        const int top = kGap + static_cast<int>(i / kColumns) * kTileH;
        const Canvas picture = FitToBox(RenderPicture(asset));
        const int x = left + (kBoxW - picture.Width()) / 2;
        const int y = top + (kBoxH - picture.Height()) / 2;
        if (asset.format == Format::PngRgba) {
            // The checkerboard covers only the picture's own rectangle, so it shows where alpha
            // lets the backdrop through.
            sheet.Paint(x, y, x + picture.Width(), y + picture.Height(), Blend::Over, [&](float px, float py) {
                // Squares are 8 pixels, counted from the picture's top-left corner, so every
                // picture's pattern starts with a light square.
                const bool light = ((static_cast<int>(px) - x) / 8 + (static_cast<int>(py) - y) / 8) % 2 == 0;
                return light ? Rgb(92, 92, 100) : Rgb(62, 62, 70);
            });
        }
        sheet.Draw(picture, x, y, Blend::Over);
        // The label is centred under the box, 8 pixels into the label strip.
        DrawText(sheet, Label(asset), {static_cast<float>(left + kBoxW / 2), static_cast<float>(top + kBoxH + 8)},
                 Align::Centre, label);
    }
    return sheet;
}

}  // namespace assets
