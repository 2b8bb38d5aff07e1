// The affine core (rule 2 with the sampling of rule 3) against the rule written out plainly: every pixel
// of the screen mapped on its own, no narrowing of rows, no runs, no pairs of lanes. Random sizes, cut
// rectangles, angles (including the exact quarter turns whose cosine is almost 0), scales, mirroring,
// filters, and images clear outside a shape drawn with where their visible texels reach, must give the
// same screen to the bit, with the processor's wide instructions and without them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "graphics_fixture.h"
#include "kit/graphics/alpha_reach.h"
#include "kit/graphics/bilinear_avx2.h"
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
            const double r = 1.0 / map.scale;
            double u = (dx * map.cosAngle + dy * map.sinAngle) * r + map.frameWidth / 2.0;
            const double v = (-dx * map.sinAngle + dy * map.cosAngle) * r + map.frameHeight / 2.0;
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

// Draws by the core over start, and by the rule over a copy of it: true when the two screens agree.
bool CoreEqualsTheRule(const kit::Texture& texture, const kit::AffineMap& map, bool trans,
                       const std::vector<uint32_t>& start) {
    std::vector<uint32_t> expected = start;
    DrawByTheRule(texture, map, trans, &expected);
    std::copy(start.begin(), start.end(), kit::MutableBackScreenPixels());
    kit::DrawAffineCore(texture, map, trans);
    return ScreenCopy() == expected;
}

// Each test runs with wide sampling allowed (used where the processor has it) and forbidden.
class AffineCoreTest : public GraphicsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        kit::AllowWideSampling(GetParam());
    }
    void TearDown() override {
        kit::AllowWideSampling(true);
        GraphicsTest::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(Sampling, AffineCoreTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Plain"; });

TEST_P(AffineCoreTest, EqualsTheRuleDrawnPlainly) {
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
        // A third of the rounds draw a part of a larger sheet, whose neighbours must not show.
        const bool part = uniform(0, 2) == 0;
        const int sheetW = part ? w + uniform(1, 9) : w, sheetH = part ? h + uniform(1, 9) : h;
        std::vector<uint32_t> pixels(static_cast<size_t>(sheetW) * sheetH);
        for (uint32_t& p : pixels) p = static_cast<uint32_t>(random());
        // Half the rounds clear every texel outside an ellipse (which may miss the image altogether) and
        // narrow the draw to where the rest can show.
        const bool shaped = uniform(0, 1);
        if (shaped) {
            const double cx = uniform(-4, sheetW + 4), cy = uniform(-4, sheetH + 4);
            const double rx = 0.5 + unit(random) * sheetW, ry = 0.5 + unit(random) * sheetH;
            for (int y = 0; y < sheetH; ++y) {
                for (int x = 0; x < sheetW; ++x) {
                    const double ex = (x + 0.5 - cx) / rx, ey = (y + 0.5 - cy) / ry;
                    if (ex * ex + ey * ey > 1) pixels[y * sheetW + x] &= 0x00FFFFFFu;
                }
            }
        }
        const int image = MakeImage(sheetW, sheetH, pixels);
        kit::Texture texture = kit::FindImage(image)->AsTexture();
        texture.origin += uniform(0, sheetH - h) * sheetW + uniform(0, sheetW - w);
        texture.width = w;
        texture.height = h;
        const kit::AlphaReach reach = kit::FindAlphaReach(texture);
        if (shaped) texture.reach = &reach;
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

        ASSERT_TRUE(CoreEqualsTheRule(texture, map, trans, start))
            << "round " << round << ": " << w << "x" << h << " frame " << map.frameWidth << "x" << map.frameHeight
            << " angle " << angle << " scale " << map.scale << " turn " << map.turn;
    }
}

// One or two visible texels, anywhere in the image (its edges included), blown up far beyond the pixel the
// rows keep to spare: every pixel whose filter reaches them is drawn, however the image is turned or mirrored.
TEST_P(AffineCoreTest, LoneVisibleTexelsKeepAllTheirReach) {
    std::mt19937 random(5150);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<uint32_t> start(kWidth * kHeight, kBlack);
    for (int round = 0; round < 80; ++round) {
        kit::ResetGraphics();
        const int w = uniform(1, 6), h = uniform(1, 6);
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (uint32_t& p : pixels) p = static_cast<uint32_t>(random()) & 0x00FFFFFFu;
        for (int k = uniform(1, 2); k > 0; --k) pixels[uniform(0, h - 1) * w + uniform(0, w - 1)] |= 0xFF000000u;
        kit::Texture texture = kit::FindImage(MakeImage(w, h, pixels))->AsTexture();
        const kit::AlphaReach reach = kit::FindAlphaReach(texture);
        texture.reach = &reach;
        kit::AffineMap map;
        map.frameWidth = w;
        map.frameHeight = h;
        const double angle = uniform(0, 1) ? uniform(0, 7) * 0.7853981633974483 : unit(random) * 7;
        map.cosAngle = std::cos(angle);
        map.sinAngle = std::sin(angle);
        map.scale = 4 + unit(random) * 20;
        map.turn = uniform(0, 1);
        map.centreX = uniform(100, 540);
        map.centreY = uniform(100, 380);
        kit::SetDrawMode(uniform(0, 1));
        kit::SetDrawBlendMode(uniform(0, 1) ? kit::KIT_BLENDMODE_ALPHA : kit::KIT_BLENDMODE_ADD, 255);

        ASSERT_TRUE(CoreEqualsTheRule(texture, map, true, start))
            << "round " << round << ": " << w << "x" << h << " angle " << angle << " scale " << map.scale << " turn "
            << map.turn;
    }
}

// The scale's reciprocal is rounded once and multiplied: at scale 0.7, 10.5 * (1/0.7) is exactly 15, so the
// pixel whose centre lies 10.5 left of the centre of a 30-wide image gets u = 0 and shows the first column
// (dividing 10.5 by 0.7 would give u = -1.8e-15 and leave it out).
TEST_F(GraphicsTest, AffineScaleIsTheRoundedReciprocalMultiplied) {
    std::vector<uint32_t> columns;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 30; ++x) columns.push_back(0xFF000000u | static_cast<uint32_t>(x + 1) << 16);
    }
    FillScreen(kBlack);
    kit::DrawRotaGraph(100, 50, 0.7, 0.0, MakeImage(30, 2, columns), 1, 0);
    EXPECT_EQ(Argb{ScreenAt(88, 49)}, Argb{kBlack});
    EXPECT_EQ(Argb{ScreenAt(89, 49)}, Argb{0xFF010000u});
    EXPECT_EQ(Argb{ScreenAt(89, 50)}, Argb{0xFF010000u});
    EXPECT_EQ(Argb{ScreenAt(109, 49)}, Argb{0xFF1D0000u});
    EXPECT_EQ(Argb{ScreenAt(110, 49)}, Argb{kBlack});
}

// Scales with short decimal forms, angles of whole quarter turns and centres on the half-pixel grid put
// many pixel centres exactly on texel edges, where the rounding of every step decides.
TEST_P(AffineCoreTest, EqualsTheRuleOnTexelEdges) {
    std::mt19937 random(1717);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const double scales[] = {0.3, 0.6, 0.7, 0.75, 1.1, 1.2, 1.3, 1.4, 1.5, 2.5, 3.0, 0.1};
    const double quarter = 1.5707963267948966;
    std::vector<uint32_t> start(kWidth * kHeight);
    for (uint32_t& p : start) p = kit::kOpaque | (random() & 0xFFFFFF);
    for (int round = 0; round < 150; ++round) {
        kit::ResetGraphics();
        const int w = uniform(1, 40), h = uniform(1, 40);
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (uint32_t& p : pixels) p = static_cast<uint32_t>(random());
        const kit::Texture texture = kit::FindImage(MakeImage(w, h, pixels))->AsTexture();
        kit::AffineMap map;
        map.frameWidth = w;
        map.frameHeight = h;
        const double angle = uniform(0, 3) * quarter * (uniform(0, 1) ? 1 : -1);
        map.cosAngle = uniform(0, 1) ? std::round(std::cos(angle)) : std::cos(angle);
        map.sinAngle = uniform(0, 1) ? std::round(std::sin(angle)) : std::sin(angle);
        map.scale = scales[uniform(0, 11)];
        map.turn = uniform(0, 1);
        map.centreX = uniform(0, 1280) / 2.0;
        map.centreY = uniform(0, 960) / 2.0;
        kit::SetDrawMode(uniform(0, 1));
        const bool trans = uniform(0, 1);

        ASSERT_TRUE(CoreEqualsTheRule(texture, map, trans, start))
            << "round " << round << ": " << w << "x" << h << " angle " << angle << " scale " << map.scale << " turn "
            << map.turn;
    }
}

}  // namespace
}  // namespace graphics_test
