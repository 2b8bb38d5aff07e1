/*
 * Holds a picture as floating-point colours premultiplied by alpha. Put and Paint take straight
 * colours and premultiply them in Composite. Draw, Blur and Shrink work on values that are already
 * premultiplied. ToRgba8 divides alpha back out when quantising, while ToRgb8 writes the
 * premultiplied values directly, which is the picture over black. The constructor premultiplies
 * its fill, so every stored pixel keeps the same form.
 */
#include "tools/make_assets/canvas.h"

#include <algorithm>
#include <cmath>

namespace assets {

// Divides each channel by 255: 255 gives 1.0 and 128 about 0.502.
Colour Rgb(int r, int g, int b, float a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

// Nothing clamps t, so values outside 0..1 carry the line on past either colour.
Colour Mix(Colour from, Colour to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Colour Fade(Colour c, float k) { return {c.r, c.g, c.b, c.a * k}; }

// Clamps, then adds 0.5 before flooring: 0.5 becomes 127.5 + 0.5, floored to 128.
uint8_t ToByte(float value) {
    const float v = std::floor(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
    return static_cast<uint8_t>(v);
}

// The fill is stored premultiplied: {1, 0, 0, 0.5} becomes {0.5, 0, 0, 0.5}.
Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height),
              Colour{fill.r * fill.a, fill.g * fill.a, fill.b * fill.a, fill.a}) {}

// The straight source is multiplied by its clamped alpha. Over keeps 1 - a of the destination; Add
// keeps all of it, so channels may rise above 1 until ToByte clamps them. White at a = 0.25 over
// opaque black gives r = 0.25 and a = 1.
void Canvas::Composite(Colour& dst, Colour src, Blend mode) {
    const float a = std::clamp(src.a, 0.0f, 1.0f);
    const float keep = mode == Blend::Over ? 1.0f - a : 1.0f;
    dst.r = src.r * a + dst.r * keep;
    dst.g = src.g * a + dst.g * keep;
    dst.b = src.b * a + dst.b * keep;
    dst.a = a + dst.a * (1.0f - a);
}

void Canvas::Put(int x, int y, Colour colour, Blend mode) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Composite(pixels_[Index(x, y)], colour, mode);
}

// The source is already premultiplied, so its channels are added without multiplying by alpha
// again.
void Canvas::Draw(const Canvas& source, int x, int y, Blend mode) {
    for (int sy = 0; sy < source.height_; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= height_) continue;
        for (int sx = 0; sx < source.width_; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= width_) continue;
            const Colour& s = source.Pixel(sx, sy);
            // A pixel with every channel at zero or below would leave the destination unchanged
            // under either mode, so it is skipped.
            if (s.a <= 0.0f && s.r <= 0.0f && s.g <= 0.0f && s.b <= 0.0f) continue;
            Colour& d = pixels_[Index(dx, dy)];
            const float keep = mode == Blend::Over ? 1.0f - s.a : 1.0f;
            d.r = s.r + d.r * keep;
            d.g = s.g + d.g * keep;
            d.b = s.b + d.b * keep;
            d.a = s.a + d.a * (1.0f - s.a);
        }
    }
}

namespace {

// One box pass over a line of `count` values spaced `stride` apart.
void BoxLine(Colour* line, size_t stride, int count, int radius, bool wrap, std::vector<Colour>& scratch) {
    // Results go to scratch first, because writing them into the line at once would feed into
    // later sums.
    scratch.assign(static_cast<size_t>(count), Colour{0, 0, 0, 0});
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    // With wrap, indexes outside the line are taken modulo count: with count 10, -2 reads 8.
    // Without wrap, they read as transparent.
    auto at = [&](int i) -> Colour {
        if (wrap) {
            i %= count;
            if (i < 0) i += count;
        } else if (i < 0 || i >= count) {
            return Colour{0, 0, 0, 0};
        }
        return line[static_cast<size_t>(i) * stride];
    };
    Colour sum{0, 0, 0, 0};
    // The first window covers -radius..radius around index 0.
    for (int i = -radius; i <= radius; ++i) {
        const Colour c = at(i);
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        sum.a += c.a;
    }
    for (int i = 0; i < count; ++i) {
        scratch[static_cast<size_t>(i)] = {sum.r * scale, sum.g * scale, sum.b * scale, sum.a * scale};
        // Slides the window one step: the value at i - radius leaves and the one at i + radius + 1
        // enters.
        const Colour out = at(i - radius);
        const Colour in = at(i + radius + 1);
        sum.r += in.r - out.r;
        sum.g += in.g - out.g;
        sum.b += in.b - out.b;
        sum.a += in.a - out.a;
    }
    for (int i = 0; i < count; ++i) line[static_cast<size_t>(i) * stride] = scratch[static_cast<size_t>(i)];
}

}  // namespace

void Canvas::Blur(int radius, bool wrapX) {
    if (radius <= 0) return;
    std::vector<Colour> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        // Rows may wrap; columns never do. Each of the three passes blurs rows, then columns.
        for (int y = 0; y < height_; ++y) BoxLine(&pixels_[Index(0, y)], 1, width_, radius, wrapX, scratch);
        for (int x = 0; x < width_; ++x) {
            BoxLine(&pixels_[Index(x, 0)], static_cast<size_t>(width_), height_, radius, false, scratch);
        }
    }
}

Canvas Canvas::Shrink(int factor) const {
    if (factor <= 1) return *this;
    // Integer division drops the leftovers: a width of 50 shrunk by 4 gives 12, and the last two
    // columns are never read.
    Canvas out(width_ / factor, height_ / factor);
    const float scale = 1.0f / static_cast<float>(factor * factor);
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            Colour sum{0, 0, 0, 0};
            for (int j = 0; j < factor; ++j) {
                for (int i = 0; i < factor; ++i) {
                    const Colour& p = Pixel(x * factor + i, y * factor + j);
                    sum.r += p.r;
                    sum.g += p.g;
                    sum.b += p.b;
                    sum.a += p.a;
                }
            }
            out.Pixel(x, y) = {sum.r * scale, sum.g * scale, sum.b * scale, sum.a * scale};
        }
    }
    return out;
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 4);
    for (const Colour& p : pixels_) {
        const uint8_t alpha = ToByte(p.a);
        // The test uses the rounded byte, so an alpha below about 0.5/255 becomes a fully zero
        // pixel rather than being divided by.
        if (alpha == 0) {
            out.insert(out.end(), {0, 0, 0, 0});
            continue;
        }
        // Divides by the unrounded float alpha to undo premultiplication before quantising.
        out.push_back(ToByte(p.r / p.a));
        out.push_back(ToByte(p.g / p.a));
        out.push_back(ToByte(p.b / p.a));
        out.push_back(alpha);
    }
    return out;
}

std::vector<uint8_t> Canvas::ToRgb8() const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 3);
    for (const Colour& p : pixels_) {
        // Premultiplied channels are already the colour over black, so no division is needed.
        out.push_back(ToByte(p.r));
        out.push_back(ToByte(p.g));
        out.push_back(ToByte(p.b));
    }
    return out;
}

}  // namespace assets
