// Glowing effects on black, for additive drawing: black adds nothing, so no colour key is needed.
// The frame sheets run row by row; every cell keeps a black border so that neighbours never bleed in.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/make_assets/recipes.h"
#include "tools/make_assets/recipes_common.h"

namespace assets {

namespace {

// Black margin in pixels around every sheet cell.
constexpr int kSheetBorder = 2;

// A soft ring: a Gaussian of the given width (pixels) round the circle, scaled by `strength`.
void AddRing(Canvas& canvas, Point centre, float radius, float width, Colour colour, float strength) {
    // A strength of 0 or less skips the paint entirely.
    if (strength <= 0.0f) return;
    // At four widths the Gaussian is exp(-8) ≈ 0.0003, so nothing visible lies outside this box.
    const float reach = radius + width * 4.0f;
    canvas.Paint(static_cast<int>(centre.x - reach), static_cast<int>(centre.y - reach),
                 static_cast<int>(centre.x + reach) + 1, static_cast<int>(centre.y + reach) + 1, Blend::Add,
                 [&](float x, float y) {
                     const float d = Length(Point{x, y} - centre) - radius;
                     // A strength above 1 widens the saturated core: with strength 3 and width
                     // 1.2, alpha stays at 1 out to about 1.78 pixels from the circle.
                     return Fade(colour, std::min(1.0f, strength * std::exp(-(d * d) / (2.0f * width * width))));
                 });
}

// A bright line with a soft edge, added.
void AddStreak(Canvas& canvas, Point a, Point b, float width, Colour colour, float strength) {
    if (strength <= 0.0f) return;
    // Uses the same four-width margin as AddRing, here around the box that holds both endpoints.
    const float reach = width * 4.0f;
    canvas.Paint(static_cast<int>(std::min(a.x, b.x) - reach), static_cast<int>(std::min(a.y, b.y) - reach),
                 static_cast<int>(std::max(a.x, b.x) + reach) + 1, static_cast<int>(std::max(a.y, b.y) + reach) + 1,
                 Blend::Add, [&](float x, float y) {
                     const float d = SegmentDistance({x, y}, a, b);
                     return Fade(colour, std::min(1.0f, strength * std::exp(-(d * d) / (2.0f * width * width))));
                 });
}

// Fire colours from cold (0: nothing) through red, orange and yellow to white (1.5).
Colour Heat(float v) {
    // Values above 1.5 stay white and negatives give nothing. Below 0.4 the red only grows in
    // strength: 0.2 is red at half alpha, and 0.6 is halfway from red to orange.
    v = std::clamp(v, 0.0f, 1.5f);
    const Colour r = Rgb(150, 20, 0);
    const Colour o = Rgb(255, 110, 20);
    const Colour y = Rgb(255, 220, 90);
    const Colour w = Rgb(255, 255, 240);
    if (v < 0.4f) return Fade(r, v / 0.4f);
    if (v < 0.8f) return Mix(r, o, (v - 0.4f) / 0.4f);
    if (v < 1.15f) return Mix(o, y, (v - 0.8f) / 0.35f);
    return Mix(y, w, (v - 1.15f) / 0.35f);
}

// Direction in radians, fraction of the full travel, triangle size in pixels, and turn in radians
// over the whole sequence.
struct Shard {
    float angle;
    float speed;
    float size;
    float spin;
};

std::vector<Shard> MakeShards(Rng& rng, int count) {
    std::vector<Shard> shards;
    for (int i = 0; i < count; ++i) {
        // One shard per equal sector, placed between 10% and 90% of that sector. With 12 shards
        // each sector is 30°, so shard 0 lies between 3° and 27° and no two shards share a sector.
        const float base = 2.0f * kPi * (static_cast<float>(i) + static_cast<float>(rng.Range(0.1, 0.9))) / count;
        shards.push_back({base, static_cast<float>(rng.Range(0.35, 1.0)), static_cast<float>(rng.Range(2.5, 5.0)),
                          static_cast<float>(rng.Range(-3.0, 3.0))});
    }
    return shards;
}

}  // namespace

void PaintAttackReach(Canvas& canvas, Rng&) {
    // rng is unused; the marks are fixed around this centre.
    const Point c{96.0f, 96.0f};
    const Colour cyan = Rgb(150, 235, 255);
    AddRing(canvas, c, 87.0f, 1.4f, kWhite, 1.0f);
    AddRing(canvas, c, 86.0f, 3.0f, cyan, 0.45f);
    AddRing(canvas, c, 78.0f, 1.0f, cyan, 0.3f);
    // Eight arcs of marks, so the ring's turn can be seen.
    for (int i = 0; i < 8; ++i) {
        // Eight radial ticks, each followed by a short tangential dash just past it, so the
        // pattern has a direction of turn.
        const float a = 2.0f * kPi * static_cast<float>(i) / 8.0f;
        AddStreak(canvas, Polar(c, 80.0f, a), Polar(c, 85.0f, a), 1.0f, cyan, 0.8f);
        AddStreak(canvas, Polar(c, 82.5f, a + 0.06f), Polar(c, 82.5f, a + 0.22f), 0.8f, cyan, 0.6f);
    }
    canvas.PaintAll(Blend::Add, [&](float x, float y) {
        // The faint fill grows with the cube of the radius: clear at the centre, about 0.12 at the
        // edge.
        const float r = Length(Point{x, y} - c) / 88.0f;
        return Fade(cyan, r < 1.0f ? 0.12f * r * r * r : 0.0f);
    });
}

void PaintBreakSheet(Canvas& canvas, Rng& rng) {
    const std::vector<Shard> shards = MakeShards(rng, 12);
    const Colour ice = Rgb(170, 230, 255);
    DrawSheet(canvas, 8, 2, kSheetBorder, [&](Canvas& cell, int frame, int frames) {
        // Times are taken mid-frame: 16 frames give t from 1/32 to 31/32, never exactly 0 or 1.
        const float t = (static_cast<float>(frame) + 0.5f) / static_cast<float>(frames);
        const float fade = 1.0f - t;
        const Point c{48.0f, 48.0f};
        // fade^4 keeps the central flash to the first few frames.
        AddGlow(cell, c, 26.0f, Mix(kWhite, ice, t), 3.0f * std::pow(fade, 4.0f));
        // The t^0.4 term grows fast early: at t = 0.5 the radius is 8 + 34 * 0.758 ≈ 33.8.
        AddRing(cell, c, 8.0f + 34.0f * std::pow(t, 0.4f), 1.2f + 1.5f * t, ice, 1.2f * fade * fade * fade);
        for (const Shard& s : shards) {
            // 1 - fade² eases out: shards move fast at first and almost stop by the end.
            const float travel = 4.0f + 32.0f * s.speed * (1.0f - fade * fade);
            const Point at = Polar(c, travel, s.angle);
            const float turn = s.angle + s.spin * t;
            // A triangle whose nose lies 1.4 sizes ahead along turn and whose two tail corners sit
            // behind it.
            const std::vector<Point> body = {at + Rotate({s.size * 1.4f, 0.0f}, turn),
                                             at + Rotate({-s.size * 0.6f, s.size * 0.55f}, turn),
                                             at + Rotate({-s.size * 0.6f, -s.size * 0.55f}, turn)};
            const float bright = std::pow(fade, 1.2f);
            // A box of ±8 pixels holds the largest shard (1.4 * 5 = 7) plus its edge.
            cell.Paint(static_cast<int>(at.x) - 8, static_cast<int>(at.y) - 8, static_cast<int>(at.x) + 9,
                       static_cast<int>(at.y) + 9, Blend::Add, [&](float x, float y) {
                           return Fade(Mix(kWhite, ice, 0.5f), bright * Cover(PolygonDistance({x, y}, body)));
                       });
        }
    });
}

void PaintActiveRingSheet(Canvas& canvas, Rng&) {
    const Colour hot = Rgb(255, 226, 170);
    const Colour ember = Rgb(255, 96, 30);
    DrawSheet(canvas, 8, 1, kSheetBorder, [&](Canvas& cell, int frame, int frames) {
        // phase runs from 0 to 7/8 in steps of 1/8 and never reaches 1, so the last frame leads
        // back into the first.
        const float phase = static_cast<float>(frame) / static_cast<float>(frames);  // cycles
        const Point c{48.0f, 52.0f};
        const float radius = 34.0f;
        cell.PaintAll(Blend::Add, [&](float x, float y) {
            const Point d = Point{x, y} - c;
            const float r = Length(d);
            const float angle = std::atan2(d.y, d.x);
            float v = 0.0f;
            // The ring, flickering as its pattern turns once per cycle.
            const float flicker = 0.72f + 0.28f * std::sin(5.0f * angle + 2.0f * kPi * phase);
            // Five bright lobes set by the sine turn once around the ring over the cycle.
            const float e = r - radius;
            v += flicker * std::exp(-(e * e) / 6.0f);
            // Faint fill inside the ring, rising with the square of the radius.
            const float inner = r < radius ? 0.14f * (r / radius) * (r / radius) : 0.0f;
            // The tail: fainter copies of the ring's back half, trailing toward -y.
            float tail = 0.0f;
            for (int k = 1; k <= 3; ++k) {
                // Copies shifted 3, 6 and 9 pixels toward -y, with only their parts above the
                // shifted centre, at weights 0.5, 0.25 and about 0.17.
                const Point back{x - c.x, y - (c.y - 3.0f * static_cast<float>(k))};
                if (back.y >= 0.0f) continue;
                const float eb = Length(back) - radius;
                tail += (0.5f / static_cast<float>(k)) * std::exp(-(eb * eb) / 8.0f);
            }
            // This narrower Gaussian picks out the centre line of the ring for the hot colour.
            const float core = std::exp(-(e * e) / 1.5f);
            const Colour colour = Mix(ember, hot, core);
            return Fade(colour, std::min(1.0f, v + inner + tail * 0.8f));
        });
    });
}

void PaintLaserFlashSheet(Canvas& canvas, Rng&) {
    const Colour green = Rgb(120, 255, 150);
    DrawSheet(canvas, 8, 2, kSheetBorder, [&](Canvas& cell, int frame, int frames) {
        // Times are taken mid-frame, as in the break sheet.
        const float t = (static_cast<float>(frame) + 0.5f) / static_cast<float>(frames);
        const float fade = 1.0f - t;
        const Point c{32.0f, 32.0f};
        AddGlow(cell, c, 14.0f, green, 0.5f * fade * fade);
        AddRing(cell, c, 4.0f + 20.0f * t, 1.2f, green, 0.3f * fade * fade * fade);
        const float arm = 8.0f + 16.0f * t;
        for (int i = 0; i < 4; ++i) {
            // Four diagonal arms that twist 0.3 radians over the sequence.
            const float a = kPi / 4.0f + kPi / 2.0f * static_cast<float>(i) + 0.3f * t;
            AddStreak(cell, c, Polar(c, arm, a), 0.9f, green, 0.35f * std::pow(fade, 1.5f));
        }
    });
}

void PaintDeathSheet(Canvas& canvas, Rng& rng) {
    const std::vector<Shard> sparks = MakeShards(rng, 20);
    const ValueNoise noise(rng.Next(), 16, 0);
    DrawSheet(canvas, 8, 2, kSheetBorder, [&](Canvas& cell, int frame, int frames) {
        // Unlike the other sheets, t reaches both ends: with 16 frames it steps by 1/15 from 0 to
        // 1, so the last frame shows only the remains.
        const float t = static_cast<float>(frame) / static_cast<float>(frames - 1);
        const float fade = 1.0f - t;
        const Point c{64.0f, 64.0f};
        // The fireball: a ragged ball that grows and cools.
        const float radius = 12.0f + 40.0f * (1.0f - fade * fade);
        cell.PaintAll(Blend::Add, [&](float x, float y) {
            const Point d = Point{x, y} - c;
            const float r = Length(d);
            // The angle is mapped to 0..1 and then times 16, which matches the noise period of 16.
            // The seam at ±π therefore joins, and Fractal keeps that join because each octave's
            // period doubles with it.
            const float angle = std::atan2(d.y, d.x) / (2.0f * kPi) + 0.5f;
            const float rag = static_cast<float>(noise.Fractal(angle * 16.0, r * 0.08 + t * 3.0, 3));
            // The rag noise swings the edge between 0.75 and 1.25 of the radius.
            const float inside = 1.0f - r / (radius * (0.75f + 0.5f * rag));
            if (inside <= 0.0f) return Colour{0, 0, 0, 0};
            // In the first frame the centre heat can reach 1.6 * 1.3 = 2.08; Heat clamps that to
            // white.
            const float heat = inside * (1.6f * std::pow(fade, 1.3f)) * (0.7f + 0.6f * rag);
            const Colour colour = Heat(heat);
            // Alpha rises over the outer third of the ball, which softens its edge.
            return Colour{colour.r, colour.g, colour.b, colour.a * std::min(1.0f, inside * 3.0f)};
        });
        // The flash: widest and brightest in the first frame.
        if (frame <= 2) AddGlow(cell, c, 58.0f - 8.0f * static_cast<float>(frame), kWhite, 3.0f * (1.0f - frame / 3.0f));
        // The shock ring grows with the square root of t, so it opens fastest early.
        AddRing(cell, c, 8.0f + 48.0f * std::sqrt(t), 1.6f + 2.0f * t, Rgb(255, 200, 140), 0.9f * fade * fade);
        for (const Shard& s : sparks) {
            // Sparks travel on 1 - fade³; streak length shrinks from 9 to 2 pixels.
            const float r = 8.0f + 50.0f * s.speed * (1.0f - fade * fade * fade);
            const float len = 2.0f + 7.0f * fade;
            // The +0.08 keeps the sparks faintly visible in the last frame.
            AddStreak(cell, Polar(c, r - len, s.angle), Polar(c, r, s.angle), 0.8f, Rgb(255, 210, 130),
                      0.9f * fade + 0.08f);
        }
        // What is left at the end: a faint ember, held while the screen waits.
        AddGlow(cell, c, 16.0f, Rgb(255, 120, 40), 0.12f + 0.2f * fade);
    });
}

void PaintPassiveRing(Canvas& canvas, Rng& rng) {
    const Point c{160.0f, 160.0f};
    const Colour blue = Rgb(100, 170, 255);
    const Colour pale = Rgb(200, 230, 255);
    // Outer ring at 146 and inner ring at 124; the marks sit between them around 135.
    AddRing(canvas, c, 146.0f, 1.6f, pale, 1.0f);
    AddRing(canvas, c, 146.0f, 5.0f, blue, 0.35f);
    AddRing(canvas, c, 124.0f, 1.1f, blue, 0.6f);
    canvas.PaintAll(Blend::Add, [&](float x, float y) {
        // Faint fill inside the inner ring, rising with the square of the radius.
        const float r = Length(Point{x, y} - c) / 124.0f;
        return Fade(blue, r < 1.0f ? 0.07f * r * r : 0.0f);
    });
    // Rune-like marks between the two rings: a few strokes on a small grid, set along the ring.
    constexpr int kMarks = 24;
    for (int i = 0; i < kMarks; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kMarks;
        // Each mark has 2 to 4 strokes.
        const int strokes = 2 + rng.Below(3);
        for (int s = 0; s < strokes; ++s) {
            auto gridPoint = [&] {
                // Stroke ends lie on a 3 × 3 grid: -4, 0 or 4 pixels along the ring, turned into
                // an angle by dividing by 135, and -5, 0 or 5 pixels across it.
                const float u = static_cast<float>(rng.Below(3)) * 4.0f - 4.0f;  // along the ring
                const float v = static_cast<float>(rng.Below(3)) * 5.0f - 5.0f;  // across it
                return Polar(c, 135.0f + v, a + u / 135.0f);
            };
            const Point from = gridPoint();
            const Point to = gridPoint();
            AddStreak(canvas, from, to, 0.8f, pale, 0.85f);
        }
        // A tick just outside the outer ring, halfway between two marks.
        AddStreak(canvas, Polar(c, 150.0f, a + kPi / kMarks), Polar(c, 154.0f, a + kPi / kMarks), 0.8f, blue, 0.7f);
    }
}

void PaintWipeEdge(Canvas& canvas, Rng&) {
    canvas.PaintAll(Blend::Add, [&](float x, float) {
        // A vertical band centred on x = 32 with a narrow core and two wider sheaths.
        const float d = x - 32.0f;
        const float core = std::exp(-(d * d) / 10.0f);
        // Alpha is cut to zero from |d| = 28 to 32, so columns at x ≤ 0 and x ≥ 64 stay black.
        const float sheath = 0.45f * std::exp(-(d * d) / 90.0f) + 0.18f * std::exp(-(d * d) / 400.0f);
        const Colour colour = Mix(Rgb(150, 220, 255), kWhite, core);
        return Fade(colour, std::min(1.0f, core + sheath) * (1.0f - SmoothStep(28.0f, 32.0f, std::fabs(d))));
    });
}

void PaintTitleSweep(Canvas& canvas, Rng&) {
    const float angle = 1.15f;  // the streak leans to the right
    const Colour light = Rgb(210, 240, 255);
    canvas.PaintAll(Blend::Add, [&](float x, float y) {
        // sin² + cos² = 1, so d is the signed perpendicular distance from the line through (128,
        // 80).
        const float d = (x - 128.0f) * std::sin(angle) - (y - 80.0f) * std::cos(angle);
        // A wide glow, a sharp core, and a second thin stripe 38 pixels to one side.
        const float band = std::exp(-(d * d) / 400.0f) + 0.6f * std::exp(-(d * d) / 30.0f) +
                           0.45f * std::exp(-((d - 38.0f) * (d - 38.0f)) / 40.0f);
        // Fades to zero within 56 pixels of x = 0 and x = 256 and within 24 pixels of y = 0 and y
        // = 160, so the added light has no hard border.
        const float window = SmoothStep(0.0f, 56.0f, x) * SmoothStep(0.0f, 56.0f, 256.0f - x) *
                             SmoothStep(0.0f, 24.0f, y) * SmoothStep(0.0f, 24.0f, 160.0f - y);
        return Fade(light, std::min(1.0f, band * window));
    });
}

}  // namespace assets
