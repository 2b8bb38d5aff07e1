// Backdrops and the colour layers of the four modes. The play's pictures scroll sideways and repeat, so
// everything on them wraps round horizontally: noise with a period, grid lines and stars drawn twice.
// Full-screen backdrops are opaque and never pure black, because the scenes draw them without clearing.
#include <algorithm>
#include <cmath>

#include "tools/make_assets/recipes.h"
#include "tools/make_assets/recipes_common.h"

namespace assets {

namespace {

// Keeps every pixel of an opaque backdrop at (2, 2, 4) or lighter.
void LiftBlack(Canvas& canvas) {
    const Colour floor = Rgb(2, 2, 4);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            Colour& p = canvas.Pixel(x, y);
            p.r = std::max(p.r, floor.r);
            p.g = std::max(p.g, floor.g);
            p.b = std::max(p.b, floor.b);
            p.a = 1.0f;
        }
    }
}

// Stars scattered over the picture; with wrap they also appear one picture-width to the left and right.
void AddStars(Canvas& canvas, Rng& rng, int count, float brightest, bool wrap) {
    const float w = static_cast<float>(canvas.Width());
    for (int i = 0; i < count; ++i) {
        const Point at{static_cast<float>(rng.Range(0.0, w)), static_cast<float>(rng.Range(0.0, canvas.Height()))};
        const float size = static_cast<float>(rng.Uniform());
        const float bright = brightest * static_cast<float>(0.25 + 0.75 * rng.Uniform() * rng.Uniform());
        const Colour tint = Mix(Rgb(170, 200, 255), Rgb(255, 240, 220), static_cast<float>(rng.Uniform()));
        const float radius = size > 0.92f ? 1.6f : 0.9f;
        for (const float shift : {-w, 0.0f, w}) {
            if (!wrap && shift != 0.0f) continue;
            const Point p{at.x + shift, at.y};
            canvas.Paint(static_cast<int>(p.x) - 3, static_cast<int>(p.y) - 3, static_cast<int>(p.x) + 4,
                         static_cast<int>(p.y) + 4, Blend::Add, [&](float x, float y) {
                             const float d = Length(Point{x, y} - p);
                             return Fade(tint, bright * std::max(0.0f, 1.0f - d / (radius + 0.6f)));
                         });
        }
    }
}

// Faint grid lines every `spacing` pixels, offset half a cell so none falls on the wrap seam.
float GridLine(float x, float y, float spacing) {
    const float gx = std::fabs(std::fmod(x, spacing) - spacing * 0.5f);
    const float gy = std::fabs(std::fmod(y, spacing) - spacing * 0.5f);
    return std::max(Cover(gx - 0.5f), Cover(gy - 0.5f));
}

// A colour layer: soft clouds and a hexagonal lattice, tiling every 640 pixels, peaking near 120.
void PaintLayer(Canvas& canvas, Rng& rng, Colour colour) {
    const ValueNoise clouds(rng.Next(), 8, 0);
    const ValueNoise patches(rng.Next(), 4, 0);
    canvas.PaintAll(Blend::Add, [&](float x, float y) {
        const float cloud = static_cast<float>(clouds.Fractal(x / 80.0, y / 80.0, 4));
        const float patch = static_cast<float>(patches.Fractal(x / 160.0, y / 160.0, 2));
        // Hexagons 40 pixels across: 16 columns over 640.
        const float edge = HoneycombEdgeDistance({x, y}, 40.0f);
        const float lattice = Cover(edge - 0.7f) * SmoothStep(0.45f, 0.75f, patch);
        const float v = 0.12f + 0.55f * SmoothStep(0.3f, 0.8f, cloud) + 0.28f * lattice;
        return Fade(colour, std::min(1.0f, v));
    });
}

}  // namespace

void PaintSpace(Canvas& canvas, Rng& rng) {
    const ValueNoise nebula(rng.Next(), 16, 0);
    const float h = static_cast<float>(canvas.Height());
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const Colour base = Mix(Rgb(12, 15, 32), Rgb(20, 16, 38), y / h);
        const float cloud = SmoothStep(0.42f, 0.85f, static_cast<float>(nebula.Fractal(x / 80.0, y / 80.0, 5)));
        Colour c = Mix(base, Rgb(34, 30, 70), cloud);
        c = Mix(c, Rgb(30, 44, 70), 0.55f * GridLine(x, y, 64.0f));
        return c;
    });
    AddStars(canvas, rng, 420, 0.55f, true);
    LiftBlack(canvas);
}

void PaintNeutralLayer(Canvas& canvas, Rng& rng) { PaintLayer(canvas, rng, Rgb(96, 116, 124)); }
void PaintRedLayer(Canvas& canvas, Rng& rng) { PaintLayer(canvas, rng, Rgb(124, 36, 24)); }
void PaintBlueLayer(Canvas& canvas, Rng& rng) { PaintLayer(canvas, rng, Rgb(26, 56, 128)); }
void PaintGreenLayer(Canvas& canvas, Rng& rng) { PaintLayer(canvas, rng, Rgb(30, 112, 48)); }

void PaintTitleBackdrop(Canvas& canvas, Rng& rng) {
    const ValueNoise nebula(rng.Next());
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const float t = y / 480.0f;
        Colour c = Mix(Rgb(8, 10, 30), Rgb(28, 18, 54), t);
        const float cloud = SmoothStep(0.4f, 0.9f, static_cast<float>(nebula.Fractal(x / 110.0, y / 110.0, 5)));
        c = Mix(c, Rgb(46, 40, 100), 0.8f * cloud);
        // A glow low on the horizon.
        const float horizon = std::exp(-((y - 470.0f) * (y - 470.0f)) / 9000.0f);
        c = Mix(c, Rgb(60, 90, 150), 0.55f * horizon);
        return c;
    });
    AddStars(canvas, rng, 260, 0.8f, false);
    // A cluster of large, dim crystals rising from the bottom left, away from the menu and the logo.
    struct Spire {
        float x;
        float width;
        float height;
        float lean;
    };
    const Spire spires[] = {{70, 34, 200, -0.12f}, {120, 46, 290, 0.05f}, {175, 30, 170, 0.2f},
                            {215, 40, 230, 0.1f}, {30, 26, 120, -0.25f}, {265, 24, 120, 0.32f}};
    for (const Spire& s : spires) {
        const Point base{s.x, 500.0f};
        const Point tip{s.x + s.lean * s.height, 500.0f - s.height};
        const Point dir = (tip - base) * (1.0f / Length(tip - base));
        const Point across{-dir.y, dir.x};
        const std::vector<Point> body = {base + across * (s.width * 0.5f),
                                         base + dir * (s.height * 0.82f) + across * (s.width * 0.5f), tip,
                                         base + dir * (s.height * 0.82f) - across * (s.width * 0.5f),
                                         base - across * (s.width * 0.5f)};
        canvas.PaintAll(Blend::Over, [&](float x, float y) {
            const Point p{x, y};
            const float d = PolygonDistance(p, body);
            if (d > 1.0f) return Colour{0, 0, 0, 0};
            const float side = (p - base).x * across.x + (p - base).y * across.y;  // left or right facet
            const float along = std::clamp(((p - base).x * dir.x + (p - base).y * dir.y) / s.height, 0.0f, 1.0f);
            const Colour face = side < 0.0f ? Rgb(40, 70, 130) : Rgb(24, 40, 90);
            Colour c = Mix(face, Rgb(120, 170, 230), along * along * 0.6f);
            c = Mix(c, Rgb(170, 210, 255), 0.7f * Cover(std::fabs(d) - 0.6f));
            return Fade(c, 0.85f * Cover(d));
        });
    }
    LiftBlack(canvas);
}

void PaintListBackdrop(Canvas& canvas, Rng& rng) {
    const ValueNoise haze(rng.Next());
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const float t = y / 480.0f;
        Colour c = Mix(Rgb(10, 22, 38), Rgb(6, 12, 26), t);
        const float cloud = static_cast<float>(haze.Fractal(x / 140.0, y / 140.0, 4));
        c = Mix(c, Rgb(20, 44, 66), 0.6f * SmoothStep(0.45f, 0.9f, cloud));
        c = Mix(c, Rgb(26, 50, 76), 0.35f * GridLine(x + 16.0f, y + 16.0f, 32.0f));
        // Darker towards the corners.
        const float vx = (x - 320.0f) / 320.0f;
        const float vy = (y - 240.0f) / 240.0f;
        const float vignette = 1.0f - 0.35f * std::min(1.0f, vx * vx + vy * vy);
        return Colour{c.r * vignette, c.g * vignette, c.b * vignette, 1.0f};
    });
    LiftBlack(canvas);
}

}  // namespace assets
