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

TEST(RowShader, EqualsThePerPixelRule) {
    std::mt19937 random(99);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 3000; ++round) {
        kit::RenderContext context;
        context.additive = uniform(0, 1);
        context.param = static_cast<uint32_t>(uniform(0, 2) == 0 ? 255 : uniform(0, 255));
        context.alphaFill = uniform(0, 3) == 0 ? kit::kOpaque : 0;
        if (uniform(0, 1)) {
            context.brightRed = uniform(0, 255);
            context.brightGreen = uniform(0, 255);
            context.brightBlue = uniform(0, 255);
        }
        const int count = uniform(0, 23);
        std::vector<uint32_t> src(count), dst(count);
        std::vector<uint8_t> mask(count);
        const int alphaKind = uniform(0, 3);  // any, opaque, transparent, binary
        for (int i = 0; i < count; ++i) {
            const uint32_t a = alphaKind == 1   ? 255
                               : alphaKind == 2 ? 0
                               : alphaKind == 3 ? (random() & 1) * 255
                                                : random() & 255;
            src[i] = a << 24 | (random() & 0xFFFFFF);
            dst[i] = (uniform(0, 9) ? kit::kOpaque : random() & kit::kOpaque) | (random() & 0xFFFFFF);
            mask[i] = uniform(0, 2) == 0 ? static_cast<uint8_t>(uniform(1, 255)) : 0;
        }
        const bool masked = uniform(0, 1);
        std::vector<uint32_t> expected = dst;
        for (int i = 0; i < count; ++i) {
            if (masked && mask[i]) continue;
            if (context.additive) {
                if (context.Bright())
                    kit::PixelShader<true, true>{context}(&expected[i], src[i]);
                else
                    kit::PixelShader<true, false>{context}(&expected[i], src[i]);
            } else {
                if (context.Bright())
                    kit::PixelShader<false, true>{context}(&expected[i], src[i]);
                else
                    kit::PixelShader<false, false>{context}(&expected[i], src[i]);
            }
        }
        kit::SelectRowShader(context)(context, dst.data(), src.data(), masked ? mask.data() : nullptr, count);
        ASSERT_EQ(dst, expected) << "round " << round;
    }
}

// Rule 3 written out plainly.
uint32_t BilinearByTheRule(const kit::Texture& texture, double u, double v) {
    const double su = u - 0.5, sv = v - 0.5;
    const double fu = std::floor(su), fv = std::floor(sv);
    const int wx = static_cast<int>((su - fu) * 256), wy = static_cast<int>((sv - fv) * 256);
    auto texel = [&](double x, double y) {
        const int cx = static_cast<int>(std::clamp(x, 0.0, texture.width - 1.0));
        const int cy = static_cast<int>(std::clamp(y, 0.0, texture.height - 1.0));
        return texture.origin[cy * texture.stride + cx];
    };
    const uint32_t c[4] = {texel(fu, fv), texel(fu + 1, fv), texel(fu, fv + 1), texel(fu + 1, fv + 1)};
    const int w[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int sum = 32768;
        for (int k = 0; k < 4; ++k) sum += static_cast<int>((c[k] >> shift) & 0xFF) * w[k];
        out |= static_cast<uint32_t>(sum >> 16) << shift;
    }
    return out;
}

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

}  // namespace
}  // namespace graphics_test
