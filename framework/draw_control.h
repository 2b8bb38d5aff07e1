// A drawing context: it adds its offsets to every position it is given, resolves image keys through the
// image map it points to, and draws numbers from ten digit images. Every context is made with offsets and
// extra scale 0 and nothing changes them; the operations add them all the same.
//
// The game's own drawing operations take the mirror flag before the transparency flag; the kit's calls
// take transparency first.
#pragma once

#include <cstdint>
#include <string>

class GraphHandleMap;

namespace ZUV {

// A position to draw at: x and y; z is carried along and read by nothing.
struct Position {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Degrees to radians: pi / 180 rounded to single precision, multiplied in double.
constexpr double kDegreeToRadian = 0.01745329238474369;

// A screen coordinate: offset + value formed in the play's single precision, truncated toward zero.
int ScreenCoordinate(double offset, double value);

class DrawControl {
public:
    // map: the image map that resolves keys; not owned, may be null.
    explicit DrawControl(GraphHandleMap* map);

    // Draws a mapped image centred on pos, scaled by extraScale + exRate and turned by angleDeg degrees.
    void DrawGraphWithKey(const Position& pos, const std::string& key, int flipFlag, int transFlag, double exRate,
                          double angleDeg);
    // Draws the rectangle src (x, y) / srcSize (w, h) of a mapped image centred on pos, scaled by exRate
    // alone, unturned.
    void DrawRectGraphWithKey(const Position& pos, const std::string& key, const int src[2], const int srcSize[2],
                              int flipFlag, int transFlag, double exRate);
    // Draws a mapped image stretched between the corners pos and pos2.
    void DrawExtendGraphWithKey(const Position& pos, const std::string& key, const Position& pos2, int transFlag);
    // A key not in the map draws nothing and is reported in the log once per key and operation for the run.
    // Drawing by key through a context without a map throws ZUV::detail::nullptr_exception.

    // Draws exactly `digits` digits of value, leading zeros included (a longer value shows its lowest
    // digits, a negative one its magnitude's), left to right from (x, y), each digit (width of digit 0's
    // image + spacing) to the right of the one before. digitHandles: the images of 0 to 9.
    void DrawNumber(int x, int y, int value, int digits, double spacing, const int digitHandles[10]);
    // The same with a 64-bit value, always 10 digits (mind the argument order).
    void DrawNumber64(int x, int y, int64_t value, const int digitHandles[10], double spacing);

    double offsetX = 0.0;
    double offsetY = 0.0;
    double offsetZ = 0.0;  // read by nothing
    double extraScale = 0.0;
    GraphHandleMap* graphHandleMap;

private:
    template <typename Integer>
    void DrawDigits(int x, int y, Integer value, int digits, double spacing, const int digitHandles[10]);
};

}  // namespace ZUV
