// The title, name entry, ranking and replay list: logos, menus, headings, panels and the letter and
// digit sheets, all in the stroke font, white to ice blue over a dark outline.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "tools/make_assets/recipes.h"
#include "tools/make_assets/recipes_common.h"

namespace assets {

namespace {

// One centred line of the title logo: its text, the y its letters are centred on, and the stroke
// style it is drawn in. The glyph raster, the halo pass and the colour pass each rebuild these
// from TitleLines, which keeps all three aligned.
struct TitleLine {
    std::string_view text;
    float centreY;
    TextStyle style;
};

// "VORLA" in 64-pixel letters over "OSTREVANE" in 32-pixel ones, both in the band above y 150.
std::array<TitleLine, 2> TitleLines() {
    TextStyle big;
    big.unit = 10.5f;
    big.weight = 5.0f;
    big.advance = 6.6f;
    big.outline = 2.5f;
    big.top = kWhite;
    big.bottom = Rgb(110, 200, 255);
    TextStyle small;
    small.unit = 5.2f;
    small.weight = 2.4f;
    small.advance = 7.2f;
    small.outline = 2.0f;
    small.top = Rgb(215, 236, 255);
    small.bottom = Rgb(120, 170, 235);
    // The colour pass in PaintTitleLogo picks a line by testing y < 106, which falls between these
    // two centres (68 and 126); moving either centre past it means moving that split too.
    return {{{"VORLA", 68.0f, big}, {"OSTREVANE", 126.0f, small}}};
}

std::vector<Segment> LineSegments(const TitleLine& line) {
    // x 320 is the middle of the 640-wide raster, so each line is centred horizontally.
    // TitleGlyphs and the halo pass both take their segments from here, so the halo follows the
    // letters exactly.
    const Point origin = TextOrigin(line.text, {320.0f, line.centreY}, Align::Centre, line.style);
    return TextSegments(line.text, origin, line.style);
}

// The digits and letters of the lists.
TextStyle ListStyle(float height, float margin) {
    // Starts from the fitted size and margin, then replaces the colours with the cyan ramp and a
    // 90% ink outline. The list digits, the "--", the date slash and the time colon all share this
    // style.
    TextStyle style = FittedStyle(height, 1.4f, 1.0f, margin);
    style.top = kCyanTop;
    style.bottom = kCyanBottom;
    style.outlineColour = Fade(kInk, 0.9f);
    return style;
}

void DrawLogo(Canvas& canvas, std::string_view text) {
    // Shared by the name entry, ranking and replay logos: a light blue glow of radius 4 at 55%,
    // centred at (160, 24).
    TextStyle style = Lettering(4.6f, 2.2f, 1.5f);
    style.glow = 4.0f;
    style.glowColour = Fade(Rgb(90, 180, 255), 0.55f);
    DrawText(canvas, text, {160.0f, 24.0f}, Align::Centre, style);
}

// The column headings of the tables at y 140, with a line under them.
void DrawHeadings(Canvas& canvas, bool withRank) {
    // A paler blue ramp than the Lettering defaults. Each heading is centred on its column's x.
    TextStyle style = Lettering(2.0f, 1.0f, 0.8f);
    style.top = Rgb(200, 235, 255);
    style.bottom = Rgb(110, 185, 235);
    // With withRank false the RANK column stays empty; the replay headings call it that way.
    if (withRank) DrawText(canvas, "RANK", {45.0f, 140.0f}, Align::Centre, style);
    DrawText(canvas, "NAME", {144.0f, 140.0f}, Align::Centre, style);
    DrawText(canvas, "SCORE", {331.0f, 140.0f}, Align::Centre, style);
    DrawText(canvas, "ACT", {497.0f, 140.0f}, Align::Centre, style);
    DrawText(canvas, "PAS", {585.0f, 140.0f}, Align::Centre, style);
    // The rule's alpha peaks at 0.55. It ramps up over x 16 to 90 and back down over x 550 to 624,
    // so the line has no hard ends.
    canvas.Paint(16, 155, 624, 157, Blend::Over, [](float x, float) {
        return Fade(kIce, 0.55f * SmoothStep(16.0f, 90.0f, x) * SmoothStep(624.0f, 550.0f, x));
    });
}

}  // namespace

// Both lines are stroked into one 640 by 480 coverage raster at their own weights. PaintTitleLogo
// colours this raster and PaintTitleMask thresholds it at 0.5, so the mask's holes match the
// painted letters.
Coverage TitleGlyphs() {
    Coverage glyphs(640, 480);
    for (const TitleLine& line : TitleLines()) glyphs.Stroke(LineSegments(line), line.style.weight);
    return glyphs;
}

void PaintTitleLogo(Canvas& canvas, Rng&) {
    const std::array<TitleLine, 2> lines = TitleLines();
    // Halo and outline round each line, then the letters from the shared glyph raster.
    for (const TitleLine& line : lines) {
        const std::vector<Segment> segments = LineSegments(line);
        // Each line gets its own halo raster, stroked wider than the letters by the outline width.
        Coverage halo(640, 480);
        halo.Stroke(segments, line.style.weight + line.style.outline);
        Canvas glow(640, 480);
        // The halo is tinted blue at 80% and blurred by 6 before it is composited. The ink pass
        // after it uses the unblurred halo, so a sharp dark outline sits on top of the soft glow.
        glow.PaintAll(Blend::Over, [&](float x, float y) {
            return Fade(Rgb(70, 160, 255), 0.8f * halo.At(static_cast<int>(x), static_cast<int>(y)));
        });
        glow.Blur(6);
        canvas.Draw(glow, 0, 0, Blend::Over);
        canvas.PaintAll(Blend::Over, [&](float x, float y) {
            return Fade(kInk, halo.At(static_cast<int>(x), static_cast<int>(y)));
        });
    }
    // Painted last, so the letters cover the ink outlines laid down in the loop.
    const Coverage glyphs = TitleGlyphs();
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const float c = glyphs.At(static_cast<int>(x), static_cast<int>(y));
        // Fully transparent where there is no letter, so the Over blend leaves the outline
        // underneath untouched.
        if (c <= 0.0f) return Colour{0, 0, 0, 0};
        const TitleLine& line = y < 106.0f ? lines[0] : lines[1];
        const float span = kGlyphHeight * line.style.unit;
        // t is the height within the line's glyph box: 0 at its top edge, 1 at its bottom. It is
        // clamped for strokes that reach past the box.
        const float t = std::clamp((y - (line.centreY - span * 0.5f)) / span, 0.0f, 1.0f);
        // A bright band across the upper letters, like light on a crystal face.
        const float shine = std::exp(-((t - 0.3f) * (t - 0.3f)) / 0.004f);
        // The top-to-bottom gradient is whitened by up to 60% inside the band, and the glyph
        // coverage becomes the alpha.
        return Fade(Mix(Mix(line.style.top, line.style.bottom, t), kWhite, 0.6f * shine), c);
    });
}

void PaintTitleMenu(Canvas& canvas, Rng&) {
    TextStyle style = Lettering(3.1f, 1.6f, 1.2f);
    style.glow = 3.0f;
    style.glowColour = Fade(Rgb(90, 170, 255), 0.5f);
    constexpr std::array<std::string_view, 4> kItems = {"START", "RANKING", "REPLAY", "EXIT"};
    for (size_t i = 0; i < kItems.size(); ++i) {
        // Items are 40 pixels apart, starting at y 20: START at 20, RANKING at 60, REPLAY at 100
        // and EXIT at 140.
        DrawText(canvas, kItems[i], {16.0f, 20.0f + 40.0f * static_cast<float>(i)}, Align::Left, style);
    }
}

void PaintVersionLabel(Canvas& canvas, Rng&) { DrawRightLabel(canvas, "VER"); }

void PaintVersionDot(Canvas& canvas, Rng&) {
    canvas.PaintAll(Blend::Over, [](float x, float y) {
        const float d = Length(Point{x, y} - Point{3.0f, 3.0f});
        // A disc centred at (3, 3): gold inside radius 1.6, ink from there out to about 2.5, and
        // that ink ring is dropped to 90% alpha.
        const Colour c = Mix(kGoldBottom, kInk, Cover(1.6f - d));
        return Fade(c, Cover(d - 2.5f) * (d > 1.6f ? 0.9f : 1.0f));
    });
}

void PaintTableHeadings(Canvas& canvas, Rng&) { DrawHeadings(canvas, true); }

void PaintReplayHeadings(Canvas& canvas, Rng&) {
    DrawHeadings(canvas, false);
    for (int i = 0; i < 4; ++i) {
        // Row panels are 50 pixels apart and span y-8 to y+32. Row 0 covers 190 to 230 and row 3
        // covers 340 to 380, which leaves 10-pixel gaps between rows.
        const float y = 198.0f + 50.0f * static_cast<float>(i);
        DrawPanel(canvas, {78.0f, y - 8.0f}, {626.0f, y + 32.0f}, 6.0f, Fade(kInk, 0.35f), Fade(kIce, 0.35f), 1.0f);
    }
}

void PaintNameLogo(Canvas& canvas, Rng&) { DrawLogo(canvas, "NAME ENTRY"); }
void PaintRankingLogo(Canvas& canvas, Rng&) { DrawLogo(canvas, "RANKING"); }
void PaintReplayLogo(Canvas& canvas, Rng&) { DrawLogo(canvas, "REPLAY"); }

void PaintLetterGrid(Canvas& canvas, Rng&) {
    const TextStyle style = ListStyle(28.0f, 1.4f);
    // Nine columns by three rows give 27 cells for 26 letters, so one cell is left over.
    DrawGlyphCells(canvas, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 9, 3, style);
    // The last cell stands for END: a dim arrow.
    TextStyle dim = style;
    dim.top = Fade(dim.top, 0.4f);
    dim.bottom = Fade(dim.bottom, 0.4f);
    dim.outlineColour = Fade(kInk, 0.4f);
    // 8.5 × 24 and 2.5 × 28 give the centre of the ninth column in the third row for 24 by 28
    // cells, the same size as the letter cursor.
    DrawText(canvas, ">", {8.5f * 24.0f, 2.5f * 28.0f}, Align::Centre, dim);
}

void PaintListDigits(Canvas& canvas, Rng&) { DrawGlyphCells(canvas, "0123456789", 10, 1, ListStyle(24.0f, 1.1f)); }

void PaintEndButton(Canvas& canvas, Rng&) {
    DrawPanel(canvas, {1.0f, 1.0f}, {71.0f, 31.0f}, 6.0f, Fade(Rgb(10, 26, 46), 0.85f), Fade(kIce, 0.9f), 1.5f);
    // (36, 16) is the middle of the panel drawn just above. The lettering has no outline, so it
    // sits cleanly on the panel fill.
    DrawText(canvas, "END", {36.0f, 16.0f}, Align::Centre, Lettering(2.6f, 1.3f, 0.0f));
}

void PaintNoRank(Canvas& canvas, Rng&) { DrawText(canvas, "--", {21.0f, 12.0f}, Align::Centre, ListStyle(24.0f, 1.1f)); }

void PaintLetterCursor(Canvas& canvas, Rng&) {
    // A square-cornered panel exactly one 24 by 28 letter cell in size.
    DrawPanel(canvas, {0.0f, 0.0f}, {24.0f, 28.0f}, 0.0f, Fade(Rgb(160, 230, 255), 0.55f), Fade(Rgb(235, 252, 255), 0.95f),
              1.0f);
}

void PaintSaveWindow(Canvas& canvas, Rng&) {
    DrawPanel(canvas, {2.0f, 2.0f}, {398.0f, 158.0f}, 10.0f, Fade(Rgb(8, 16, 34), 0.88f), Fade(kIce, 0.9f), 2.0f);
    // The divider at y 79 to 81 lies between the question at y 45 and the choices at y 120, fading
    // out toward both ends.
    canvas.Paint(30, 79, 370, 81, Blend::Over, [](float x, float) {
        return Fade(kIce, 0.45f * SmoothStep(30.0f, 90.0f, x) * SmoothStep(370.0f, 310.0f, x));
    });
}

void PaintSaveMenu(Canvas& canvas, Rng&) {
    DrawText(canvas, "SAVE REPLAY?", {200.0f, 45.0f}, Align::Centre, Lettering(3.4f, 1.7f, 1.2f));
    const TextStyle item = Lettering(3.2f, 1.6f, 1.2f);
    DrawText(canvas, "SAVE", {110.0f, 120.0f}, Align::Centre, item);
    DrawText(canvas, "NO", {290.0f, 120.0f}, Align::Centre, item);
}

void PaintListArrow(Canvas& canvas, Rng&) {
    // Points right (+x) as stored.
    const std::vector<Point> dart = {{21.0f, 12.0f}, {5.0f, 21.0f}, {9.0f, 12.0f}, {5.0f, 3.0f}};
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const float d = PolygonDistance({x, y}, dart);
        // The body is white at the tip (x 21) and shades to ice by x 5.
        const Colour body = Mix(kWhite, kIce, std::clamp((21.0f - x) / 16.0f, 0.0f, 1.0f));
        const Colour c = Mix(Fade(kInk, 0.9f), body, Cover(d));
        // Inside the dart the body colour shows. A band about 1.2 pixels wide round it is filled
        // with 90% ink, which gives the arrow a dark outline.
        return Fade(c, Cover(d - 1.2f) * c.a);
    });
}

void PaintDatePanel(Canvas& canvas, Rng&) {
    DrawPanel(canvas, {1.0f, 1.0f}, {559.0f, 35.0f}, 8.0f, Fade(kInk, 0.7f), Fade(kIce, 0.6f), 1.5f);
    TextStyle label = Lettering(2.0f, 1.0f, 0.7f);
    label.top = Rgb(200, 235, 255);
    label.bottom = Rgb(110, 185, 235);
    // Left-aligned at x 6 in the same pale blue as the table headings.
    DrawText(canvas, "DATE", {6.0f, 18.0f}, Align::Left, label);
}

void PaintDateSlash(Canvas& canvas, Rng&) {
    const TextStyle style = ListStyle(24.0f, 1.1f);
    // A single stroke rising from the lower left (3.5, 20) to the upper right (8.5, 4).
    const std::array<Segment, 1> slash = {{{{3.5f, 20.0f}, {8.5f, 4.0f}}}};
    DrawStrokes(canvas, slash, 12.0f - 3.0f * style.unit, style);
}

void PaintTimeColon(Canvas& canvas, Rng&) { DrawText(canvas, ":", {6.0f, 12.0f}, Align::Centre, ListStyle(24.0f, 1.1f)); }

void PaintNoData(Canvas& canvas, Rng&) {
    TextStyle style = Lettering(4.5f, 2.0f, 1.5f);
    style.glow = 4.0f;
    style.glowColour = Fade(Rgb(90, 180, 255), 0.5f);
    DrawText(canvas, "NO DATA", {128.0f, 24.0f}, Align::Centre, style);
}

}  // namespace assets
