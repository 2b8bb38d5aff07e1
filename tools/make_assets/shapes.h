// Shapes as signed distances in pixels (negative inside), and the antialiased coverage they give.
#pragma once

#include <span>
#include <vector>

namespace assets {

inline constexpr float kPi = 3.14159265358979f;

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, float k) { return {a.x * k, a.y * k}; }

float Length(Point p);
// p rotated by `radians` (clockwise on screen, where y points down).
Point Rotate(Point p, float radians);
// The point at `radius` from `centre` in the direction `radians` (0 = +x, clockwise on screen).
Point Polar(Point centre, float radius, float radians);
// The corners of a regular polygon, the first at `startRadians`.
std::vector<Point> RegularPolygon(Point centre, float radius, int corners, float startRadians);

// Coverage of a pixel whose centre lies at `distance` from the shape's edge: 1 inside, 0 outside,
// a one-pixel ramp across the edge.
float Cover(float distance);
// Smooth 0..1 step between two edges.
float SmoothStep(float edge0, float edge1, float x);

float DiscDistance(Point p, Point centre, float radius);
// Unsigned distance to a line segment (a capsule of radius r is SegmentDistance - r).
float SegmentDistance(Point p, Point a, Point b);
// Distance to a closed polygon, negative inside (even-odd rule).
float PolygonDistance(Point p, std::span<const Point> corners);
float BoxDistance(Point p, Point centre, Point halfSize, float cornerRadius);

struct Segment {
    Point a;
    Point b;
};

// A coverage raster (0..1 per pixel): strokes built once, then painted or turned into a mask.
class Coverage {
public:
    Coverage(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    float At(int x, int y) const;

    // Adds capsules of the given radius round every segment (union by maximum).
    void Stroke(std::span<const Segment> segments, float radius);

private:
    int width_;
    int height_;
    std::vector<float> values_;
};

}  // namespace assets
