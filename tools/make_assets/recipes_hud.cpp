// The play screen's display (band, labels, score digits, gauges), the demo label, game over and the pause
// panel. Labels are right-aligned so that they sit next to the numbers drawn after them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/make_assets/recipes.h"
#include "tools/make_assets/recipes_common.h"

namespace assets {

namespace {

// A full gauge bar: a horizontal ramp between two colours, lit along its top, with slanted stripes.
void DrawGauge(Canvas& canvas, Colour left, Colour right) {
    // The gauge fills the whole canvas, so its size is the canvas size. x / w runs from 0 at the
    // left edge to just under 1 at the right.
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        Colour c = Mix(left, right, x / w);
        const float v = y / h;
        // Shade falls from 1.15 at the top to 0.65 at the bottom, plus a highlight centred at v
        // 0.22. There it reaches 1.15 - 0.11 + 0.25 = 1.29.
        const float shade = 1.15f - 0.5f * v + 0.25f * std::exp(-((v - 0.22f) * (v - 0.22f)) / 0.01f);
        // x + y is constant along diagonals, so this gives slanted stripes with an 8-pixel period:
        // 4 pixels at full brightness, then 4 at 90%.
        const float stripe = std::fmod(x + y, 8.0f) < 4.0f ? 1.0f : 0.9f;
        const float k = shade * stripe;
        // Each channel is clamped at 1 because shade can exceed 1. Alpha is forced to 1, so the
        // gauge is opaque whatever colours are passed in.
        c = {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), 1.0f};
        return c;
    });
}

// A hollow frame two pixels wide round the bar: a light outer line and a darker inner one.
void DrawGaugeFrame(Canvas& canvas, Colour outer, Colour inner) {
    const int w = canvas.Width();
    const int h = canvas.Height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // ring is the distance to the nearest border. On a 10-pixel-wide bar, the pixel at (1,
            // 5) has ring 1 and gets the inner colour. Pixels deeper inside are left unpainted, so
            // the frame is hollow.
            const int ring = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            if (ring == 0) canvas.Put(x, y, outer, Blend::Over);
            if (ring == 1) canvas.Put(x, y, inner, Blend::Over);
        }
    }
}

}  // namespace

void PaintHudBand(Canvas& canvas, Rng&) {
    canvas.PaintAll(Blend::Over, [&](float, float y) {
        // Alpha is 0.69 down to y 72, then eases to 0 by y 100.
        const float alpha = y < 72.0f ? 0.69f : 0.69f * (1.0f - SmoothStep(72.0f, 100.0f, y));
        Colour c = Rgb(4, 10, 24);
        // A faint line under the display.
        const float line = std::exp(-((y - 72.5f) * (y - 72.5f)) / 0.6f);
        c = Mix(c, Rgb(90, 170, 220), line * 0.5f);
        // Taking the larger alpha keeps the line visible where the band itself is fading.
        return Fade(c, std::max(alpha, 0.5f * line));
    });
}

void PaintHiScoreLabel(Canvas& canvas, Rng&) { DrawRightLabel(canvas, "HI-SCORE"); }
void PaintScoreLabel(Canvas& canvas, Rng&) { DrawRightLabel(canvas, "SCORE"); }
void PaintLevelLabel(Canvas& canvas, Rng&) { DrawRightLabel(canvas, "LV"); }

void PaintScoreDigits(Canvas& canvas, Rng&) {
    // Same cell layout as the list digits, but with the gold ramp instead of cyan.
    TextStyle style = FittedStyle(18.0f, 1.25f, 0.9f, 1.1f);
    style.top = kGoldTop;
    style.bottom = kGoldBottom;
    style.outlineColour = Fade(kInk, 0.9f);
    DrawGlyphCells(canvas, "0123456789", 10, 1, style);
}

void PaintActiveGauge(Canvas& canvas, Rng&) { DrawGauge(canvas, Rgb(200, 30, 24), Rgb(255, 170, 40)); }
void PaintPassiveGauge(Canvas& canvas, Rng&) { DrawGauge(canvas, Rgb(30, 60, 200), Rgb(90, 200, 255)); }

void PaintGaugeMask(Canvas& canvas, Rng&) {
    // A flat white at 0.69 alpha, the same alpha as the display band.
    canvas.PaintAll(Blend::Over, [](float, float) { return Fade(kWhite, 0.69f); });
}

void PaintGaugeShine(Canvas& canvas, Rng&) {
    canvas.PaintAll(Blend::Over, [](float x, float y) {
        // d is zero along a slanted line through (12, 10). The band has full strength there and
        // falls off on either side of it.
        const float d = (x - 12.0f) + 0.5f * (y - 10.0f);  // leaning to the right
        const float band = std::exp(-(d * d) / 12.0f);
        // Fades the shine to nothing within 3 pixels of x 0 and x 24.
        const float ends = SmoothStep(0.0f, 3.0f, x) * SmoothStep(0.0f, 3.0f, 24.0f - x);
        return Fade(kWhite, band * ends);
    });
}

void PaintActiveGaugeFrame(Canvas& canvas, Rng&) { DrawGaugeFrame(canvas, Rgb(255, 150, 120), Rgb(130, 30, 20)); }
void PaintPassiveGaugeFrame(Canvas& canvas, Rng&) { DrawGaugeFrame(canvas, Rgb(150, 195, 255), Rgb(20, 44, 130)); }

void PaintDemoLabel(Canvas& canvas, Rng&) {
    TextStyle style = Lettering(8.0f, 3.6f, 2.0f);
    style.glow = 6.0f;
    style.glowColour = Fade(Rgb(120, 200, 255), 0.6f);
    DrawText(canvas, "DEMO PLAY", {240.0f, 48.0f}, Align::Centre, style);
}

void PaintGameOver(Canvas& canvas, Rng&) {
    // A heavy warm white-to-red ramp with a red glow of radius 8, leaning slightly (slant 0.08).
    TextStyle style = Lettering(8.5f, 4.2f, 3.0f);
    style.top = Rgb(255, 245, 235);
    style.bottom = Rgb(255, 70, 50);
    style.glow = 8.0f;
    style.glowColour = Fade(Rgb(255, 40, 20), 0.7f);
    style.slant = 0.08f;
    DrawText(canvas, "GAME OVER", {240.0f, 60.0f}, Align::Centre, style);
}

void PaintPauseMenu(Canvas& canvas, Rng&) {
    DrawPanel(canvas, {2.0f, 2.0f}, {318.0f, 238.0f}, 10.0f, Fade(Rgb(8, 16, 34), 0.78f), Fade(kIce, 0.9f), 2.0f);
    DrawText(canvas, "PAUSE", {160.0f, 30.0f}, Align::Centre, Lettering(4.5f, 2.0f, 1.2f));
    // The divider under the PAUSE title fades out toward both ends of its span, x 24 to 296.
    canvas.Paint(24, 54, 296, 56, Blend::Over, [](float x, float) {
        return Fade(kIce, 0.6f * SmoothStep(24.0f, 80.0f, x) * SmoothStep(296.0f, 240.0f, x));
    });
    TextStyle item = Lettering(3.0f, 1.6f, 1.0f);
    item.bottom = Rgb(170, 225, 255);
    // RESUME and TITLE are left-aligned at x 192, 76 pixels apart, to the right of the emblem.
    DrawText(canvas, "RESUME", {192.0f, 82.0f}, Align::Left, item);
    DrawText(canvas, "TITLE", {192.0f, 158.0f}, Align::Left, item);
    // A quiet crystal emblem in the empty left part of the panel.
    const Point c{84.0f, 128.0f};
    const std::vector<Point> gem = RegularPolygon(c, 40.0f, 6, -kPi / 2.0f);
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const float d = PolygonDistance({x, y}, gem);
        // A thin outline traced along the hexagon's edge. inner is a circle of radius 20 about the
        // same centre. A 6% fill covers the inside of the hexagon.
        const float rim = Cover(std::fabs(d) - 0.8f);
        const float inner = Cover(std::fabs(Length(Point{x, y} - c) - 20.0f) - 0.6f);
        return Fade(kIce, 0.35f * std::max(rim, inner) + 0.06f * Cover(d));
    });
}

void PaintMenuCursor(Canvas& canvas, Rng&) {
    const Point c{16.0f, 16.0f};
    std::vector<Point> star;
    for (int i = 0; i < 8; ++i) {
        // Eight corners at 45° steps, alternating radius 14 and 4.5. The four long ones (even i)
        // give a four-pointed star.
        star.push_back(Polar(c, i % 2 == 0 ? 14.0f : 4.5f, -kPi / 2.0f + kPi * static_cast<float>(i) / 4.0f));
    }
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const Point p{x, y};
        const float d = PolygonDistance(p, star);
        const float r = Length(p - c);
        // The glow is 0.45 at the centre and fades linearly to 0 at r 12; the star body is drawn
        // over it where it is stronger.
        const float glow = 0.45f * std::max(0.0f, 1.0f - r / 12.0f);
        const Colour body = Mix(kWhite, Rgb(120, 210, 255), std::clamp(r / 14.0f, 0.0f, 1.0f));
        const float a = std::max(Cover(d), glow);
        return Fade(body, a);
    });
}

}  // namespace assets
