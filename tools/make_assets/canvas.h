// The picture the recipes draw on: floating-point RGBA, premultiplied, with "over" and additive
// compositing, blur and quantisation to 8 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assets {

// A colour with straight (not premultiplied) alpha; every channel in 0..1.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// A colour from 8-bit channels.
Colour Rgb(int r, int g, int b, float a = 1.0f);
// Linear mix of two colours, alpha included: t = 0 gives `from`, 1 gives `to`.
Colour Mix(Colour from, Colour to, float t);
// The colour with its alpha multiplied by `k`.
Colour Fade(Colour c, float k);

enum class Blend {
    Over,  // source over destination
    Add,   // colours added; alpha as in "over"
};

class Canvas {
public:
    Canvas(int width, int height, Colour fill = {0.0f, 0.0f, 0.0f, 0.0f});

    int Width() const { return width_; }
    int Height() const { return height_; }

    // The stored (premultiplied) pixel.
    const Colour& Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
    Colour& Pixel(int x, int y) { return pixels_[Index(x, y)]; }

    // Composites a straight colour onto one pixel; pixels outside are ignored.
    void Put(int x, int y, Colour colour, Blend mode);

    // Calls shader(px, py) with the centre of every pixel of [x0, x1) x [y0, y1) that lies on the canvas
    // and composites the straight colour it gives, whose alpha carries the shape's coverage.
    template <class Shader>
    void Paint(int x0, int y0, int x1, int y1, Blend mode, Shader&& shader) {
        if (x0 < 0) x0 = 0;
        if (y0 < 0) y0 = 0;
        if (x1 > width_) x1 = width_;
        if (y1 > height_) y1 = height_;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Colour c = shader(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                if (c.a > 0.0f) Composite(pixels_[Index(x, y)], c, mode);
            }
        }
    }
    template <class Shader>
    void PaintAll(Blend mode, Shader&& shader) {
        Paint(0, 0, width_, height_, mode, shader);
    }

    // Composites another canvas with its top-left corner at (x, y).
    void Draw(const Canvas& source, int x, int y, Blend mode);
    // Soft blur: three passes of a box of 2 * radius + 1 pixels each way; pixels beyond the edges
    // count as transparent. With wrapX the picture is blurred as if it repeated left to right.
    void Blur(int radius, bool wrapX = false);
    // The picture reduced by a whole factor, each pixel the mean of factor x factor pixels.
    Canvas Shrink(int factor) const;

    // 8-bit RGBA with straight alpha, rounded half up and clamped.
    std::vector<uint8_t> ToRgba8() const;
    // 8-bit RGB: the picture over black.
    std::vector<uint8_t> ToRgb8() const;

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }
    static void Composite(Colour& dst, Colour src, Blend mode);

    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

// Quantises a 0..1 value to 0..255, rounding half up.
uint8_t ToByte(float value);

}  // namespace assets
