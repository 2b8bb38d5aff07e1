/*
 * Geometry helpers and signed distance functions measured in pixels, plus a coverage raster that
 * turns distances into antialiased pixel values. Each distance function gives a distance to a
 * shape's edge, and Cover maps that distance to a 0..1 coverage value. Coverage::Stroke joins the
 * two steps for line segments: for each pixel centre near a segment it takes SegmentDistance minus
 * the stroke radius, passes it through Cover, and keeps the maximum in a row-major float raster.
 */
#include "tools/make_assets/shapes.h"

#include <algorithm>
#include <cmath>

namespace assets {

float Length(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

Point Rotate(Point p, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

Point Polar(Point centre, float radius, float radians) {
    return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

std::vector<Point> RegularPolygon(Point centre, float radius, int corners, float startRadians) {
    std::vector<Point> out;
    for (int i = 0; i < corners; ++i) {
        // The angle step is 2π/corners, so 4 corners from 0 give 0, π/2, π and 3π/2. Zero or
        // negative corners give an empty vector.
        out.push_back(Polar(centre, radius, startRadians + 2.0f * kPi * static_cast<float>(i) / corners));
    }
    return out;
}

// The ramp is linear: distance -0.5 gives 1, 0 gives 0.5, and 0.5 gives 0.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    // The result is the Hermite curve 3t²−2t³ of the clamped fraction, so x halfway between the
    // edges gives 0.5.
    return t * t * (3.0f - 2.0f * t);
}

float DiscDistance(Point p, Point centre, float radius) { return Length(p - centre) - radius; }

float SegmentDistance(Point p, Point a, Point b) {
    const Point ab = b - a;
    const Point ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // t is the projection of p onto ab, clamped to the segment. A zero-length segment (a equal to
    // b) gives the plain distance to a, which is how a single point becomes a round dot.
    const float t = len2 > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(ap - ab * t);
}

float PolygonDistance(Point p, std::span<const Point> corners) {
    const size_t n = corners.size();
    float best = 1e30f;
    bool inside = false;
    // j starts at the last corner, so the first edge checked is the closing edge. An empty span
    // never enters the loop and returns 1e30, which counts as outside.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point a = corners[j];
        const Point b = corners[i];
        best = std::min(best, SegmentDistance(p, a, b));
        // This is a ray-casting crossing test. It flips when the edge straddles the horizontal
        // line through p and crosses it to the right of p. The straddle check guarantees a.y and
        // b.y differ, so the division cannot be by zero.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
    }
    return inside ? -best : best;
}

float BoxDistance(Point p, Point centre, Point halfSize, float cornerRadius) {
    const float qx = std::fabs(p.x - centre.x) - halfSize.x + cornerRadius;
    const float qy = std::fabs(p.y - centre.y) - halfSize.y + cornerRadius;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    // q is the offset beyond a box shrunk by the corner radius. With halfSize (10,5) and radius 0,
    // p at (13,0) from the centre gives qx=3 and qy=-5, so the distance is 3. At the centre it
    // gives -5.
    return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
}

Coverage::Coverage(int width, int height)
    : width_(width), height_(height), values_(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f) {}

float Coverage::At(int x, int y) const {
    // Reads outside the raster return 0, so callers can sample any pixel without their own bounds
    // checks.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
    return values_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Coverage::Stroke(std::span<const Segment> segments, float radius) {
    for (const Segment& s : segments) {
        // The box is the segment's bounds grown by the radius plus one pixel for the edge ramp,
        // then clamped to the raster.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(s.a.x, s.b.x) - radius - 1.0f)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(s.a.y, s.b.y) - radius - 1.0f)));
        const int x1 = std::min(width_, static_cast<int>(std::ceil(std::max(s.a.x, s.b.x) + radius + 1.0f)));
        const int y1 = std::min(height_, static_cast<int>(std::ceil(std::max(s.a.y, s.b.y) + radius + 1.0f)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float c = Cover(SegmentDistance(p, s.a, s.b) - radius);
                float& v = values_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
                // Taking the maximum instead of the sum keeps joints where polyline segments
                // overlap from getting brighter than a single stroke.
                v = std::max(v, c);
            }
        }
    }
}

}  // namespace assets
