// The affine core (rule 2 with the sampling of rule 3) against the rule written out plainly: every pixel
// of the screen mapped on its own, no narrowing of rows, no runs, no pairs of lanes. Random sizes, cut
// rectangles, angles (including the exact quarter turns whose cosine is almost 0), scales, mirroring and
// filters must give the same screen to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "graphics_fixture.h"
#include "kit/graphics/image_store.h"
#include "kit/graphics/render_context.h"
#include "kit/graphics/renderer.h"
#include "kit/graphics/texture_sampler.h"

namespace graphics_test {
namespace {

void DrawByTheRule(const kit::Texture& texture, const kit::AffineMap& map, bool trans, std::vector<uint32_t>* screen) {
    const kit::RenderContext context = kit::CurrentRenderContext(trans);
    for (int py = context.clipTop; py < context.clipBottom; ++py) {
        for (int px = context.clipLeft; px < context.clipRight; ++px) {
            const double dx = (px + 0.5) - map.centreX, dy = (py + 0.5) - map.centreY;
            double u = (dx * map.cosAngle + dy * map.sinAngle) / map.scale + map.frameWidth / 2.0;
            const double v = (-dx * map.sinAngle + dy * map.cosAngle) / map.scale + map.frameHeight / 2.0;
            if (map.turn) u = map.frameWidth - u;
            if (!(u >= 0 && u < texture.width && v >= 0 && v < texture.height)) continue;
            if (context.mask && context.mask[py * kWidth + px]) continue;
            const uint32_t colour =
                context.bilinear ? kit::SampleBilinear(texture, u, v) : kit::SampleNearest(texture, u, v);
            uint32_t* dst = &(*screen)[py * kWidth + px];
            if (context.additive) {
                if (context.Bright())
                    kit::PixelShader<true, true>{context}(dst, colour);
                else
                    kit::PixelShader<true, false>{context}(dst, colour);
            } else {
                if (context.Bright())
                    kit::PixelShader<false, true>{context}(dst, colour);
                else
                    kit::PixelShader<false, false>{context}(dst, colour);
            }
        }
    }
}

TEST_F(GraphicsTest, AffineCoreEqualsTheRuleDrawnPlainly) {
    std::mt19937 random(424242);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double pi = 3.14159265358979323846;
    const double specialAngles[] = {0.0, pi / 2, -pi / 2, pi, 90 * 0.01745329238474369, 1e-9, -3e-7, 2 * pi};
    std::vector<uint32_t> start(kWidth * kHeight);
    for (uint32_t& p : start) p = kit::kOpaque | (random() & 0xFFFFFF);
    for (int round = 0; round < 120; ++round) {
        kit::ResetGraphics();
        const int w = uniform(1, 48), h = uniform(1, 48);
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (uint32_t& p : pixels) p = static_cast<uint32_t>(random());
        const int image = MakeImage(w, h, pixels);
        kit::Texture texture = kit::FindImage(image)->AsTexture();
        kit::AffineMap map;
        map.frameWidth = w;
        map.frameHeight = h;
        if (uniform(0, 3) == 0) {  // a rectangle running past the image's edge
            map.frameWidth = w + uniform(0, 20);
            map.frameHeight = h + uniform(0, 20);
        }
        const double angle = uniform(0, 2) == 0 ? specialAngles[uniform(0, 7)] : (unit(random) - 0.5) * 8;
        map.cosAngle = std::cos(angle);
        map.sinAngle = std::sin(angle);
        map.scale = uniform(0, 4) == 0 ? 1.0 : 0.2 + unit(random) * 4;
        map.turn = uniform(0, 1);
        map.centreX = uniform(-60, 700);
        map.centreY = uniform(-60, 540);
        kit::SetDrawMode(uniform(0, 1));
        kit::SetDrawBlendMode(uniform(0, 2), uniform(1, 255));
        if (uniform(0, 2) == 0) kit::SetDrawBright(uniform(0, 255), uniform(0, 255), uniform(0, 255));
        if (uniform(0, 2) == 0) kit::SetDrawArea(uniform(0, 640), uniform(0, 480), uniform(0, 640), uniform(0, 480));
        const bool trans = uniform(0, 1);

        std::vector<uint32_t> expected = start;
        DrawByTheRule(texture, map, trans, &expected);
        std::copy(start.begin(), start.end(), kit::MutableBackScreenPixels());
        kit::DrawAffineCore(texture, map, trans);
        ASSERT_TRUE(ScreenCopy() == expected)
            << "round " << round << ": " << w << "x" << h << " frame " << map.frameWidth << "x" << map.frameHeight
            << " angle " << angle << " scale " << map.scale << " turn " << map.turn;
    }
}

}  // namespace
}  // namespace graphics_test
