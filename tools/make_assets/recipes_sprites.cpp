// The play field's sprites. Gems are faceted crystals lit from the top left, each kind with its own
// outline and colour; the ship, its satellites and everything else that spins looks right at any angle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/make_assets/recipes.h"
#include "tools/make_assets/recipes_common.h"

namespace assets {

namespace {

// A 3D vector used for facet normals and the light direction.
struct Vec3 {
    float x;
    float y;
    float z;
};

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Normalised(Vec3 v) {
    // Scales v to unit length.
    const float len = std::sqrt(Dot(v, v));
    return {v.x / len, v.y / len, v.z / len};
}

// The z part of the 2D cross product. With y pointing down, it is positive when b lies clockwise
// of a on screen: for a = (1, 0) and b = (0, 1), it gives 1.
float Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

// Mixes toward the light colour but keeps c's own alpha.
Colour Lighten(Colour c, Colour light, float k) { return Mix(c, Colour{light.r, light.g, light.b, c.a}, k); }

// The light comes from the upper left of the screen (negative x and y) and tilts toward the viewer
// (positive z).
const Vec3 kLight = Normalised({-0.5f, -0.65f, 0.6f});

struct CrystalLook {
    Colour body;
    Colour light;
    Colour dark;
    // The table's corners are the outline's corners pulled toward the centre by this factor.
    float table = 0.45f;    // size of the flat top facet relative to the outline
    float tilt = 0.85f;     // slope of the side facets, radians
    // opacity applies to the side facets and tableOpacity to the flat top. Pixels near the outline
    // edge are drawn fully opaque, whichever value is set.
    float opacity = 1.0f;
    float tableOpacity = 1.0f;
};

// A faceted crystal: the outline (corners in clockwise screen order round `centre`) is cut into a flat
// table and one side facet per edge, each split in two at its middle for sparkle.
void PaintCrystal(Canvas& canvas, Point centre, const std::vector<Point>& outline, const CrystalLook& look) {
    const size_t n = outline.size();
    std::vector<Point> inner;
    // With table 0.45, a corner 28 pixels from the centre gives an inner corner 12.6 pixels out.
    for (const Point& p : outline) inner.push_back(centre + (p - centre) * look.table);
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const Point p{x, y};
        const float outside = PolygonDistance(p, outline);
        const float coverage = Cover(outside);
        if (coverage <= 0.0f) return Colour{0, 0, 0, 0};
        const Point rel = p - centre;
        size_t k = 0;
        // Finds the wedge between corner i and the next one that contains the pixel. If none
        // matches, as at the centre itself, k stays 0.
        for (size_t i = 0; i < n; ++i) {
            const Point a = outline[i] - centre;
            const Point b = outline[(i + 1) % n] - centre;
            if (Cross(a, rel) >= 0.0f && Cross(rel, b) > 0.0f) {
                k = i;
                break;
            }
        }
        const Point a = outline[k];
        const Point b = outline[(k + 1) % n];
        const Point edge = b - a;
        const float edgeLen = Length(edge);
        const Point normal{edge.y / edgeLen, -edge.x / edgeLen};  // outward for clockwise corners
        // reach is the distance from the centre to the edge's line. radial is therefore 1 on the
        // edge and 0 at the centre. It equals look.table exactly on the table's edge, because the
        // inner corners were scaled by that same factor.
        const float reach = (normal.x * (a.x - centre.x) + normal.y * (a.y - centre.y));
        const float radial = (normal.x * rel.x + normal.y * rel.y) / reach;

        Vec3 n3{0.0f, 0.0f, 1.0f};
        float opacity = look.tableOpacity;
        if (radial >= look.table) {
            // Which half of the side facet: before or after the edge's middle.
            const Point mid = (a + b) * 0.5f - centre;
            const float side = Cross(mid, rel) >= 0.0f ? 1.0f : -1.0f;
            const Point tangent = edge * (1.0f / edgeLen);
            // A side facet tilts away from flat by look.tilt radians. With 0.85 that gives sin
            // 0.75 and cos 0.66. The ±0.22 twist along the edge makes the two halves of a facet
            // catch the light differently.
            const float s = std::sin(look.tilt);
            n3 = Normalised({normal.x * s + tangent.x * 0.22f * side, normal.y * s + tangent.y * 0.22f * side,
                             std::cos(look.tilt)});
            opacity = look.opacity;
        }
        const float diffuse = std::max(0.0f, Dot(n3, kLight));
        // Half vector between the light and a viewer looking straight down z, used for the
        // specular highlight.
        const Vec3 half = Normalised({kLight.x, kLight.y, kLight.z + 1.0f});
        const float specular = std::pow(std::max(0.0f, Dot(n3, half)), 30.0f);
        // Unlit facets keep a 25% floor between dark and body. At diffuse 0.79 and above, the
        // colour reaches the full body colour.
        Colour c = Mix(look.dark, look.body, std::min(1.0f, 0.25f + 0.95f * diffuse));
        c = Lighten(c, look.light, specular);

        // Bright facet edges and a rim lit from the top left.
        const Point ia = inner[k];
        const Point ib = inner[(k + 1) % n];
        // Distance to the nearest facet ridge: either of the two lines from outline corner to
        // table corner, or the table edge itself.
        const float edgeDistance =
            std::min({SegmentDistance(p, a, ia), SegmentDistance(p, b, ib), SegmentDistance(p, ia, ib)});
        c = Lighten(c, look.light, 0.45f * Cover(edgeDistance - 0.35f));
        const float rim = Cover(-outside - 1.6f);
        const float litSide = std::max(0.0f, normal.x * kLight.x + normal.y * kLight.y);
        c = Lighten(c, look.light, (1.0f - rim) * (0.25f + 0.6f * litSide));
        c.a = coverage * std::max(opacity, 1.0f - rim);
        return c;
    });
}

// A small four-pointed glint.
void Sparkle(Canvas& canvas, Point at, float radius, Colour colour) {
    // Only the square round the glint is painted, padded by a pixel on each side.
    canvas.Paint(static_cast<int>(at.x - radius) - 1, static_cast<int>(at.y - radius) - 1,
                 static_cast<int>(at.x + radius) + 2, static_cast<int>(at.y + radius) + 2, Blend::Over,
                 [&](float x, float y) {
                     const Point d = Point{x, y} - at;
                     const float r = Length(d) / radius;
                     // star is 1 on the horizontal and vertical lines through the centre and 0
                     // more than 1.2 pixels off both. The centre gets (1 - r) × 1.5, clamped to 1,
                     // while the diagonals fade at half strength.
                     const float star = std::max(0.0f, 1.0f - std::min(std::fabs(d.x), std::fabs(d.y)) / 1.2f);
                     const float a = std::clamp((1.0f - r) * (0.5f + star), 0.0f, 1.0f);
                     return Fade(colour, a);
                 });
}

// The ship: a silver three-bladed hull round a glowing core in the mode's colour.
void PaintShip(Canvas& canvas, Colour accent, Colour trim) {
    const Point c{24.0f, 24.0f};
    for (int blade = 0; blade < 3; ++blade) {
        // Three blades 120° apart, starting from -π/2.
        const float base = -kPi / 2.0f + 2.0f * kPi * static_cast<float>(blade) / 3.0f;
        const std::vector<Point> fin = {
            Polar(c, 9.0f, base - 0.75f), Polar(c, 21.5f, base + 0.12f), Polar(c, 15.0f, base + 0.45f),
            Polar(c, 9.0f, base + 0.85f),
        };
        // Table 0.55 and tilt 0.7. The opacities keep their default of 1, so the blades are solid.
        CrystalLook silver{Rgb(214, 220, 230), kWhite, Rgb(96, 104, 120), 0.55f, 0.7f};
        PaintCrystal(canvas, Polar(c, 13.0f, base + 0.2f), fin, silver);
        // A light on each blade tip in the trim colour.
        canvas.PaintAll(Blend::Over, [&](float x, float y) {
            return Fade(trim, Cover(DiscDistance({x, y}, Polar(c, 17.0f, base + 0.17f), 1.6f)));
        });
    }
    // Hull ring and core.
    const std::vector<Point> hull = RegularPolygon(c, 11.0f, 12, 0.0f);
    PaintCrystal(canvas, c, hull, CrystalLook{Rgb(200, 206, 218), kWhite, Rgb(80, 88, 104), 0.62f, 0.6f});
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const float d = Length(Point{x, y} - c);
        const float t = std::clamp(d / 6.5f, 0.0f, 1.0f);
        // The core is white at the middle and reaches the full accent colour by d ≈ 4.6 (6.5 /
        // 1.4).
        const Colour core = Mix(kWhite, accent, std::min(1.0f, t * 1.4f));
        return Fade(core, Cover(d - 6.5f));
    });
    Sparkle(canvas, {21.5f, 21.0f}, 3.0f, kWhite);
}

}  // namespace

void PaintShipNeutral(Canvas& canvas, Rng&) { PaintShip(canvas, Rgb(140, 200, 220), Rgb(170, 225, 240)); }
void PaintShipActive(Canvas& canvas, Rng&) { PaintShip(canvas, Rgb(240, 60, 44), Rgb(255, 110, 80)); }
void PaintShipPassive(Canvas& canvas, Rng&) { PaintShip(canvas, Rgb(56, 120, 255), Rgb(110, 170, 255)); }
void PaintShipDouble(Canvas& canvas, Rng&) { PaintShip(canvas, Rgb(60, 220, 110), Rgb(250, 205, 80)); }

void PaintBlaze(Canvas& canvas, Rng& rng) {
    // Tongues of flame licking outward from a ring round the ship, white hot at their roots.
    const Point c{40.0f, 40.0f};
    const ValueNoise noise(rng.Next(), 18, 0);
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const Point d = Point{x, y} - c;
        const float r = Length(d);
        const float turn = std::atan2(d.y, d.x) / (2.0f * kPi) + 0.5f;  // 0..1 round the ring
        const float n = static_cast<float>(noise.Fractal(turn * 18.0 + r * 0.03, r * 0.1, 3));
        const float tongue = SmoothStep(0.3f, 0.8f, n);
        // Each tongue reaches a radius between 25 and 38, depending on the noise value.
        const float tip = 25.0f + 13.0f * tongue;
        if (r >= tip) return Colour{0, 0, 0, 0};
        // Fades in from r 15 to r 22, leaving the middle clear where the ship sits.
        const float rise = SmoothStep(15.0f, 22.0f, r);
        const float along = std::clamp((r - 21.0f) / (tip - 21.0f), 0.0f, 1.0f);
        const Colour colour = Mix(Rgb(255, 252, 236), Rgb(255, 178, 96), along);
        // along runs from 0 at r 21 to 1 at the tongue's tip. Alpha falls as 1 - along², so
        // halfway out it is 0.85 × 0.75.
        return Fade(colour, rise * 0.85f * (1.0f - along * along));
    });
}

void PaintSatellite(Canvas& canvas, Rng&) {
    const Point c{10.0f, 10.0f};
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const float d = Length(Point{x, y} - c);
        // The halo exists only outside radius 5.5. It is 0.35 there and fades linearly to 0 at
        // radius 9.
        const float halo = 0.35f * std::max(0.0f, 1.0f - (d - 5.5f) / 3.5f) * (d > 5.5f ? 1.0f : 0.0f);
        const float body = Cover(d - 6.0f);
        // The colour is centred slightly up and to the left of the disc, which gives a top-left
        // highlight.
        const float t = std::clamp(Length(Point{x, y} - Point{8.5f, 8.0f}) / 7.0f, 0.0f, 1.0f);
        const Colour orb = Mix(kWhite, Rgb(90, 200, 255), t);
        // Alpha is the body disc or the halo, whichever is larger.
        return Colour{orb.r, orb.g, orb.b, std::max(body, halo)};
    });
}

void PaintShield(Canvas& canvas, Rng&) {
    const Point c{40.0f, 40.0f};
    const std::vector<Point> hexagon = RegularPolygon(c, 36.0f, 6, kPi / 6.0f);
    const Colour tint = Rgb(150, 255, 210);
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const Point p{x, y};
        const float d = PolygonDistance(p, hexagon);
        // Anything more than a pixel outside the hexagon is left transparent.
        if (d > 1.0f) return Colour{0, 0, 0, 0};
        // Honeycomb cells inside the bubble.
        const float lines = Cover(HoneycombEdgeDistance(p - c, 10.0f) - 0.5f);
        // depth is 0 at the rim and 1 at 36 pixels in. The base alpha therefore falls from 0.46 at
        // the rim to 0.16 at the deepest point.
        const float depth = std::clamp(-d / 36.0f, 0.0f, 1.0f);
        // rim is 1 in a band about 3 pixels wide just inside the edge, where -3 < d < 0.
        const float rim = Cover(std::fabs(d + 1.5f) - 1.5f);
        const float shine = std::max(0.0f, 1.0f - Length(p - Point{28.0f, 26.0f}) / 14.0f);
        float alpha = 0.16f + 0.3f * (1.0f - depth) + 0.22f * lines + 0.5f * shine * shine;
        // The rim keeps 0.95 alpha whatever the fill works out to.
        alpha = std::max(alpha * Cover(d), 0.95f * rim);
        return Fade(Mix(tint, kWhite, std::max(rim, shine)), std::min(alpha, 1.0f));
    });
}

void PaintClearGem(Canvas& canvas, Rng&) {
    const Point c{32.0f, 32.0f};
    // Uses the default table and tilt, and is see-through: 78% on the side facets and 62% on the
    // table.
    CrystalLook ice{Rgb(205, 228, 242), kWhite, Rgb(110, 140, 170)};
    ice.opacity = 0.78f;
    ice.tableOpacity = 0.62f;
    // An octagon of radius 28, turned by π/8.
    PaintCrystal(canvas, c, RegularPolygon(c, 28.0f, 8, kPi / 8.0f), ice);
    Sparkle(canvas, {24.0f, 20.0f}, 5.0f, Fade(kWhite, 0.9f));
}

void PaintYellowGem(Canvas& canvas, Rng&) {
    // An arrowhead whose point (+x) faces the player.
    const Point c{32.0f, 32.0f};
    // The corners run clockwise on screen: the tip, then the lower barb, the two back corners, and
    // the upper barb, as PaintCrystal requires.
    const std::vector<Point> outline = {
        {c.x + 29.0f, c.y}, {c.x + 1.0f, c.y + 19.0f}, {c.x - 20.0f, c.y + 12.0f},
        {c.x - 20.0f, c.y - 12.0f}, {c.x + 1.0f, c.y - 19.0f},
    };
    // The facet centre sits 2 pixels left of the canvas centre, toward the wide back of the
    // arrowhead.
    PaintCrystal(canvas, {c.x - 2.0f, c.y}, outline,
                 CrystalLook{Rgb(250, 206, 40), Rgb(255, 252, 210), Rgb(150, 86, 8), 0.42f});
    Sparkle(canvas, {c.x - 6.0f, c.y - 7.0f}, 4.5f, kWhite);
}

void PaintRedGem(Canvas& canvas, Rng&) {
    // A six-pointed star crystal: its spin shows.
    const Point c{32.0f, 32.0f};
    std::vector<Point> outline;
    for (int i = 0; i < 12; ++i) {
        // Twelve corners at 30° steps, alternating radius 29 and 19.
        outline.push_back(Polar(c, i % 2 == 0 ? 29.0f : 19.0f, -kPi / 2.0f + kPi * static_cast<float>(i) / 6.0f));
    }
    PaintCrystal(canvas, c, outline, CrystalLook{Rgb(232, 46, 50), Rgb(255, 214, 200), Rgb(100, 8, 20), 0.38f});
    Sparkle(canvas, {27.0f, 25.0f}, 4.5f, kWhite);
}

void PaintBlueGem(Canvas& canvas, Rng&) {
    const Point c{32.0f, 32.0f};
    PaintCrystal(canvas, c, RegularPolygon(c, 28.0f, 6, 0.0f),
                 CrystalLook{Rgb(62, 124, 244), Rgb(214, 232, 255), Rgb(16, 34, 120), 0.5f});
    Sparkle(canvas, {25.0f, 24.0f}, 4.5f, kWhite);
}

void PaintGreenGem(Canvas& canvas, Rng&) {
    // A shield-shaped crystal with its muzzle at the bottom (+y), which faces the player.
    const Point c{32.0f, 30.0f};
    // The corners run clockwise on screen: right shoulder, bottom point, left shoulder, top left,
    // top right.
    const std::vector<Point> outline = {
        {c.x + 24.0f, c.y + 2.0f}, {c.x, c.y + 29.0f}, {c.x - 24.0f, c.y + 2.0f},
        {c.x - 19.0f, c.y - 17.0f}, {c.x + 19.0f, c.y - 17.0f},
    };
    PaintCrystal(canvas, {c.x, c.y + 1.0f}, outline,
                 CrystalLook{Rgb(58, 204, 96), Rgb(220, 255, 222), Rgb(8, 84, 40), 0.45f});
    // The muzzle glow sits near the bottom point at y 59.
    const Point muzzle{32.0f, 52.0f};
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const float d = Length(Point{x, y} - muzzle);
        const float glow = std::max(0.0f, 1.0f - d / 7.0f);
        // Alpha is glow × 1.6, capped at 1, so the glow is solid within about 2.6 pixels of the
        // muzzle and fades to nothing at 7.
        return Fade(Mix(Rgb(140, 255, 160), kWhite, glow), std::min(1.0f, glow * 1.6f));
    });
    Sparkle(canvas, {25.0f, 20.0f}, 4.0f, kWhite);
}

void PaintChargeAura(Canvas& canvas, Rng&) {
    const Point c{96.0f, 96.0f};
    canvas.PaintAll(Blend::Over, [&](float x, float y) {
        const Point d = Point{x, y} - c;
        const float r = Length(d);
        // 94 pixels is the outer radius; everything beyond it is transparent.
        if (r >= 94.0f) return Colour{0, 0, 0, 0};
        const float angle = std::atan2(d.y, d.x);
        // Six arms, curved into a spiral by the r term, that vary brightness between 0.56 and 1.
        const float swirl = 0.78f + 0.22f * std::sin(6.0f * angle + r * 0.09f);
        // body rises between r 10 and 45 and falls away between r 70 and 94.
        const float body = SmoothStep(10.0f, 45.0f, r) * (1.0f - SmoothStep(70.0f, 94.0f, r));
        // A bright thin ring at r 88, just inside the cut-off at 94.
        const float ring = std::exp(-((r - 88.0f) * (r - 88.0f)) / 8.0f);
        const Colour colour = Mix(Rgb(70, 140, 255), Rgb(190, 225, 255), ring + 0.3f * (1.0f - r / 94.0f));
        return Fade(colour, std::min(1.0f, 0.75f * body * swirl + 0.6f * ring));
    });
}

namespace {

// Brightness across the beam (x from the middle): a narrow core and a soft sheath, about 100 at the peak.
float BeamProfile(float dx) {
    // At dx 0 this is 0.40. At dx 2 it is about 0.20, half the peak.
    return 0.28f * std::exp(-(dx * dx) / 4.0f) + 0.12f * std::exp(-(dx * dx) / 18.0f);
}

}  // namespace

void PaintLaserHead(Canvas& canvas, Rng&) {
    canvas.PaintAll(Blend::Add, [&](float x, float y) {
        const float dx = x - 8.0f;
        const float along = SmoothStep(2.0f, 30.0f, y);  // fades in from the tail (top)
        // A round bright spot at (8, 57). Doubling dx² squeezes it sideways, making it narrower
        // across the beam than along it.
        const float tip = std::exp(-((y - 57.0f) * (y - 57.0f) + dx * dx * 2.0f) / 18.0f);
        const float v = BeamProfile(dx) * along + 0.55f * tip;
        // Additive blend, so the beam brightens whatever lies under it. Alpha is capped at 1.
        return Colour{0.55f, 1.0f, 0.6f, std::min(1.0f, v)};
    });
}

void PaintLaserBody(Canvas& canvas, Rng&) {
    canvas.PaintAll(Blend::Add, [&](float x, float y) {
        const float ripple = 0.9f + 0.1f * std::cos(2.0f * kPi * y / 64.0f);  // one cycle: tiles top to bottom
        // The ripple varies between 0.8 and 1.0. BeamProfile is centred on x 8, the same as the
        // head.
        return Colour{0.45f, 1.0f, 0.55f, BeamProfile(x - 8.0f) * ripple};
    });
}

}  // namespace assets
