// The several-pixels-at-a-time code against the per-pixel rules: the row shader against PixelShader, and
// the bilinear sampler's fast steps against the formula of rule 3, on random data.
#include <gtest/gtest.h>

#include <random>

#include "graphics_fixture.h"
#include "kit/graphics/render_context.h"
#include "kit/graphics/row_shader.h"
#include "kit/graphics/texture_sampler.h"

namespace graphics_test {
namespace {

// PixelShader on every pixel whose mask byte (when mask is not null) is 0.
void ShadeByTheRule(const kit::RenderContext& context, std::vector<uint32_t>* dst, const std::vector<uint32_t>& src,
                    const uint8_t* mask) {
    // The reference picks one PixelShader instantiation per pixel from additive and Bright(), so
    // each pixel follows the per-pixel rule on its own. A non-zero mask byte leaves that
    // destination pixel untouched.
    for (size_t i = 0; i < src.size(); ++i) {
        if (mask && mask[i]) continue;
        uint32_t* pixel = &(*dst)[i];
        if (context.additive) {
            if (context.Bright())
                kit::PixelShader<true, true>{context}(pixel, src[i]);
            else
                kit::PixelShader<true, false>{context}(pixel, src[i]);
        } else {
            if (context.Bright())
                kit::PixelShader<false, true>{context}(pixel, src[i]);
            else
                kit::PixelShader<false, false>{context}(pixel, src[i]);
        }
    }
}

// Random contexts and short rows of 0 to 23 pixels, so empty rows and odd lengths occur, are
// shaded both by the shader from SelectRowShader and by ShadeByTheRule. The fixed seed makes a
// failing round repeatable.
TEST(RowShader, EqualsThePerPixelRule) {
    std::mt19937 random(99);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 3000; ++round) {
        kit::RenderContext context;
        context.additive = uniform(0, 1);
        // Full strength 255 is forced about a third of the time, on top of its chance in the
        // 0..255 range.
        context.param = static_cast<uint32_t>(uniform(0, 2) == 0 ? 255 : uniform(0, 255));
        // alphaFill is kOpaque one time in four and 0 otherwise.
        context.alphaFill = uniform(0, 3) == 0 ? kit::kOpaque : 0;
        if (uniform(0, 1)) {
            context.brightRed = uniform(0, 255);
            context.brightGreen = uniform(0, 255);
            context.brightBlue = uniform(0, 255);
        }
        const int count = uniform(0, 23);
        std::vector<uint32_t> src(count), dst(count);
        std::vector<uint8_t> mask(count);
        // Rows whose source alpha is all 255, all 0, only 0 or 255, or anything are equally
        // likely, so rows of uniform alpha are tested as often as mixed ones.
        const int alphaKind = uniform(0, 3);  // any, opaque, transparent, binary
        for (int i = 0; i < count; ++i) {
            const uint32_t a = alphaKind == 1   ? 255
                               : alphaKind == 2 ? 0
                               : alphaKind == 3 ? (random() & 1) * 255
                                                : random() & 255;
            src[i] = a << 24 | (random() & 0xFFFFFF);
            // Destination alpha is kOpaque nine times in ten; otherwise it is random bits masked
            // by kOpaque.
            dst[i] = (uniform(0, 9) ? kit::kOpaque : random() & kit::kOpaque) | (random() & 0xFFFFFF);
            // About a third of the mask bytes are non-zero, ranging from 1 to 255, so every
            // non-zero value must count as masked, not just 0xFF.
            mask[i] = uniform(0, 2) == 0 ? static_cast<uint8_t>(uniform(1, 255)) : 0;
        }
        const bool masked = uniform(0, 1);
        // expected starts as a copy of dst, so masked pixels must come out unchanged from both
        // paths.
        std::vector<uint32_t> expected = dst;
        ShadeByTheRule(context, &expected, src, masked ? mask.data() : nullptr);
        kit::SelectRowShader(context)(context, dst.data(), src.data(), masked ? mask.data() : nullptr, count);
        ASSERT_EQ(dst, expected) << "round " << round;
    }
}

// Long rows in which stretches of opaque, transparent and mixed pixels alternate, so that groups of four of
// every kind (and the ones that straddle two stretches) meet the screen, with and without mask and
// brightness, at full and partial strength.
TEST(RowShader, StretchesOfOpaqueTransparentAndMixedPixelsEqualThePerPixelRule) {
    std::mt19937 random(2718);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 800; ++round) {
        kit::RenderContext context;
        context.additive = uniform(0, 1);
        // Strength is either exactly 255 or strictly partial, 1..254, each half the time.
        context.param = static_cast<uint32_t>(uniform(0, 1) ? 255 : uniform(1, 254));
        context.alphaFill = uniform(0, 5) == 0 ? kit::kOpaque : 0;
        if (uniform(0, 2) == 0) {
            context.brightRed = uniform(0, 255);
            context.brightGreen = uniform(0, 255);
            context.brightBlue = uniform(0, 255);
        }
        const int count = uniform(40, 200);
        std::vector<uint32_t> src, dst(count);
        // The source is built from runs of 1 to 12 pixels of one kind, cut off at count, so runs
        // begin and end at any offset within a group of four.
        while (static_cast<int>(src.size()) < count) {
            const int kind = uniform(0, 2);  // opaque, transparent, any
            for (int n = uniform(1, 12); n > 0 && static_cast<int>(src.size()) < count; --n) {
                const uint32_t a = kind == 0 ? 255 : kind == 1 ? 0 : random() & 255;
                src.push_back(a << 24 | (random() & 0xFFFFFF));
            }
        }
        // Here every destination pixel is opaque.
        for (uint32_t& p : dst) p = kit::kOpaque | (random() & 0xFFFFFF);
        std::vector<uint8_t> mask(count);
        // One mask byte in four is 0xFF.
        for (uint8_t& m : mask) m = uniform(0, 3) == 0 ? 0xFF : 0;
        const bool masked = uniform(0, 2) == 0;
        std::vector<uint32_t> expected = dst;
        ShadeByTheRule(context, &expected, src, masked ? mask.data() : nullptr);
        kit::SelectRowShader(context)(context, dst.data(), src.data(), masked ? mask.data() : nullptr, count);
        ASSERT_EQ(dst, expected) << "round " << round;
    }
}

// Rule 3 written out plainly.
uint32_t BilinearByTheRule(const kit::Texture& texture, double u, double v) {
    // Subtracting 0.5 puts texel centres on whole numbers. For u = 2.75: su = 2.25, fu = 2 and wx
    // = 64, so texels 2 and 3 are mixed with weights 192 and 64.
    const double su = u - 0.5, sv = v - 0.5;
    const double fu = std::floor(su), fv = std::floor(sv);
    const int wx = static_cast<int>((su - fu) * 256), wy = static_cast<int>((sv - fv) * 256);
    auto texel = [&](double x, double y) {
        // Neighbours outside the texture are clamped to the edge texel. For u = 0.2: su = -0.3, fu
        // = -1, and both columns read texel 0.
        const int cx = static_cast<int>(std::clamp(x, 0.0, texture.width - 1.0));
        const int cy = static_cast<int>(std::clamp(y, 0.0, texture.height - 1.0));
        return texture.origin[cy * texture.stride + cx];
    };
    const uint32_t c[4] = {texel(fu, fv), texel(fu + 1, fv), texel(fu, fv + 1), texel(fu + 1, fv + 1)};
    // The four weights always sum to 65536. Adding 32768 and shifting by 16 rounds each of the
    // four channels, alpha included, to the nearest value, which stays within 0..255.
    const int w[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int sum = 32768;
        for (int k = 0; k < 4; ++k) sum += static_cast<int>((c[k] >> shift) & 0xFF) * w[k];
        out |= static_cast<uint32_t>(sum >> 16) << shift;
    }
    return out;
}

// Stride is at least width, so rows have unused tail pixels. Points reach up to 10% beyond each
// edge. Both the single-point SampleBilinear and the batched SampleBilinearRun are checked against
// the reference.
TEST(BilinearSampler, EveryWayEqualsTheRule) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 200; ++round) {
        const int stride = 1 + random() % 20, width = 1 + random() % stride, height = 1 + random() % 12;
        std::vector<uint32_t> pixels(static_cast<size_t>(stride) * height);
        for (uint32_t& p : pixels) p = static_cast<uint32_t>(random());
        const kit::Texture texture{pixels.data(), stride, width, height};
        // Mostly inside, some at and beyond the edges; some on exact texel centres and halves.
        std::vector<kit::SourcePoint> points;
        for (int k = 0; k < 200; ++k) {
            double u = (unit(random) * 1.2 - 0.1) * width, v = (unit(random) * 1.2 - 0.1) * height;
            // Every seventh point has u snapped to an integer for even k or an integer plus 0.5
            // for odd k. This gives wx = 128 exactly or wx = 0 (a texel centre).
            if (k % 7 == 0) u = std::floor(u) + 0.5 * (k % 2);
            points.push_back(kit::SourcePoint{u, v});
        }
        std::vector<uint32_t> run(points.size());
        kit::SampleBilinearRun(texture, points.data(), static_cast<int>(points.size()), run.data());
        for (size_t k = 0; k < points.size(); ++k) {
            const double u = points[k][0], v = points[k][1];
            const uint32_t expected = BilinearByTheRule(texture, u, v);
            ASSERT_EQ(kit::SampleBilinear(texture, u, v), expected) << u << "," << v;
            ASSERT_EQ(run[k], expected) << u << "," << v;
        }
    }
}

// Runs of points along straight lines across a part of a larger sheet, as a turned and scaled row samples
// them: long stretches inside the texture, ends near and beyond its edges, and lines that step by whole
// texels from texel centres and halves.
TEST(BilinearSampler, RunsAcrossTheTextureEqualTheRule) {
    std::mt19937 random(31415);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 300; ++round) {
        // Width is at most stride - 1, so with the origin moved one pixel into the buffer each row
        // still fits inside its stride.
        const int stride = 2 + random() % 90, width = 1 + random() % (stride - 1), height = 1 + random() % 70;
        std::vector<uint32_t> pixels(static_cast<size_t>(stride) * height);
        for (uint32_t& p : pixels) p = static_cast<uint32_t>(random());
        // Every third round drops the buffer's last row from the texture, leaving pixels below it
        // that must never be read.
        const kit::Texture texture{pixels.data() + 1, stride, width, height - (round % 3 == 0)};
        // A one-row buffer with its row dropped leaves no texture, so that round is skipped.
        if (texture.height < 1) continue;
        const bool onGrid = round % 4 == 0;
        // On the grid, u starts at -0.5, 0, 0.5 or 1, and v at a multiple of 0.5. Steps of one
        // whole texel along a row then keep every point on a centre or a half.
        double u = onGrid ? std::floor(unit(random) * 4) / 2 - 0.5 : (unit(random) * 1.4 - 0.2) * width;
        double v = onGrid ? std::floor(unit(random) * 2 * texture.height) / 2 : (unit(random) * 1.4 - 0.2) * height;
        const double du = onGrid ? 1.0 : unit(random) * 2 - 0.3, dv = onGrid ? 0.0 : unit(random) * 1.2 - 0.6;
        std::vector<kit::SourcePoint> points;
        // The bound is redrawn on every pass, so a line has between 1 and kMaxRun points.
        for (int k = 0; k < 1 + static_cast<int>(random() % kit::kMaxRun); ++k) {
            points.push_back(kit::SourcePoint{u, v});
            u += du;
            v += dv;
        }
        std::vector<uint32_t> run(points.size());
        kit::SampleBilinearRun(texture, points.data(), static_cast<int>(points.size()), run.data());
        for (size_t k = 0; k < points.size(); ++k) {
            ASSERT_EQ(run[k], BilinearByTheRule(texture, points[k][0], points[k][1]))
                << "round " << round << " point " << k << ": " << points[k][0] << "," << points[k][1];
        }
    }
}

}  // namespace
}  // namespace graphics_test
