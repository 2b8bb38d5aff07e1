// Rules 6-8 on single pixels: blend mode x parameter x brightness x trans, expected values worked out by
// hand from mul(a, b) = (a*b + 127) / 255.
#include <gtest/gtest.h>

#include "graphics_fixture.h"
#include "kit/graphics/pixel_ops.h"

namespace graphics_test {
namespace {

// One single-pixel draw: the blend mode and parameter given to SetDrawBlendMode, the three bright
// values, the trans flag for DrawGraph, the 1x1 image's colour, the screen fill, and the ARGB
// value expected at the drawn pixel.
struct BlendCase {
    const char* name;
    int mode, param;
    int brightR, brightG, brightB;
    int trans;
    uint32_t src, dst, expected;
};

// Modes 0, 1 and 2 are NOBLEND, ALPHA and ADD. Parameters and bright values outside 0..255 behave
// as if clamped. In "noblend half alpha", red is (255 * 128 + 127) / 255 = 128 and blue is (255 *
// 127 + 127) / 255 = 127, giving 0xFF80007F. In "bright then add", bright 128 makes 0xFF into 128,
// the parameter gives mul(128, 128) = 64, and 0x10 + 64 = 0x50.
const BlendCase kBlendCases[] = {
    // NOBLEND honours the image's alpha and ignores the parameter.
    {"noblend half alpha", 0, 255, 255, 255, 255, 1, 0x80FF0000, 0xFF0000FF, 0xFF80007F},
    {"noblend ignores param", 0, 0, 255, 255, 255, 1, 0x80FF0000, 0xFF0000FF, 0xFF80007F},
    {"noblend trans 0 opaque", 0, 255, 255, 255, 255, 0, 0x80FF0000, 0xFF0000FF, 0xFFFF0000},
    {"noblend alpha 0 leaves dst", 0, 255, 255, 255, 255, 1, 0x00FFFFFF, 0xFF123456, 0xFF123456},
    {"noblend trans 0 alpha 0 covers", 0, 255, 255, 255, 255, 0, 0x00FFFFFF, 0xFF123456, 0xFFFFFFFF},
    // ALPHA: a = mul(src.a, param).
    {"alpha param 128", 1, 128, 255, 255, 255, 1, 0xFFFF0000, 0xFF0000FF, 0xFF80007F},
    {"alpha param 0 nothing", 1, 0, 255, 255, 255, 1, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF},
    {"alpha param above 255 clamps", 1, 2125, 255, 255, 255, 1, 0xFFFF0000, 0xFF0000FF, 0xFFFF0000},
    {"alpha negative param is 0", 1, -5, 255, 255, 255, 1, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF},
    {"alpha times image alpha", 1, 128, 255, 255, 255, 1, 0x80FFFFFF, 0xFF000000, 0xFF404040},
    // ADD: dst + mul(src, a), saturating.
    {"add saturates", 2, 255, 255, 255, 255, 1, 0xFF808080, 0xFFC04020, 0xFFFFC0A0},
    {"add param 128", 2, 128, 255, 255, 255, 1, 0xFF808080, 0xFF000000, 0xFF404040},
    {"add image alpha", 2, 255, 255, 255, 255, 1, 0x80FFFFFF, 0xFF000000, 0xFF808080},
    {"add trans 0 ignores alpha", 2, 255, 255, 255, 255, 0, 0x00FFFFFF, 0xFF000000, 0xFFFFFFFF},
    {"add param 0 nothing", 2, 0, 255, 255, 255, 1, 0xFFFFFFFF, 0xFF102030, 0xFF102030},
    {"add black adds nothing", 2, 255, 255, 255, 255, 0, 0xFF000000, 0xFF102030, 0xFF102030},
    // Bright multiplies the colour before blending, never the alpha.
    {"bright per channel", 0, 255, 128, 255, 0, 1, 0xFFFFFFFF, 0xFF000000, 0xFF80FF00},
    {"bright 100 on 200", 1, 255, 100, 100, 100, 1, 0xFFC8C8C8, 0xFF000000, 0xFF4E4E4E},
    {"bright then add", 2, 128, 128, 128, 128, 1, 0xFFFFFFFF, 0xFF101010, 0xFF505050},
    {"bright keeps alpha", 0, 255, 0, 0, 0, 1, 0x80FFFFFF, 0xFF0000FF, 0xFF00007F},
    {"bright clamps", 0, 255, 300, -20, 255, 1, 0xFF808080, 0xFF000000, 0xFF800080},
};

// Each table row runs as its own test on the GraphicsTest fixture.
class BlendTable : public GraphicsTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTable, OnePixel) {
    const BlendCase& c = GetParam();
    const int image = MakeSolidImage(1, 1, c.src);
    FillScreen(c.dst);
    // Both state calls come before DrawGraph, which reads the mode, parameter and bright set here.
    kit::SetDrawBlendMode(c.mode, c.param);
    kit::SetDrawBright(c.brightR, c.brightG, c.brightB);
    // DrawGraph returns 0 when it draws. With trans 0 the rows expect the image's alpha to be
    // ignored.
    ASSERT_EQ(kit::DrawGraph(5, 7, image, c.trans), 0);
    EXPECT_EQ(Argb{ScreenAt(5, 7)}, Argb{c.expected});
    // A 1x1 image reaches only (5, 7), so only that pixel may differ from the fill. When the blend
    // leaves it equal to the fill, no pixel differs.
    EXPECT_EQ(CountNotOf(c.dst), ScreenAt(5, 7) == c.dst ? 0 : 1);
}

// Test parameter names may hold only letters, digits and underscores, so spaces and other
// characters become '_'. The unsigned char cast keeps isalnum defined for negative chars.
INSTANTIATE_TEST_SUITE_P(Rules, BlendTable, ::testing::ValuesIn(kBlendCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

TEST_F(GraphicsTest, UnknownBlendAndFilterModesChangeNothing) {
    // A valid mode is set first, so the checks below can tell that the refused call kept both mode
    // and parameter.
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 100);
    EXPECT_EQ(kit::SetDrawBlendMode(3, 255), -1);
    EXPECT_EQ(kit::CurrentDrawState().blendMode, kit::KIT_BLENDMODE_ADD);
    EXPECT_EQ(kit::CurrentDrawState().blendParam, 100);
    // The draw modes used in these tests are 0 and 1. Mode 2 is refused, and the filter stays
    // nearest.
    EXPECT_EQ(kit::SetDrawMode(2), -1);
    EXPECT_EQ(kit::CurrentDrawState().drawMode, kit::KIT_DRAWMODE_NEAREST);
}

// The two-channels-at-once arithmetic against the per-channel formulas, for every channel value and
// strength.
TEST(PixelOps, LaneArithmeticEqualsTheFormulas) {
    // Reference rounding: mul(255, 128) = (32640 + 127) / 255 = 128.
    auto mul = [](uint32_t a, uint32_t b) { return (a * b + 127) / 255; };
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t s = 0; s < 256; ++s) {
            ASSERT_EQ(kit::Mul255(s, a), mul(s, a)) << s << " " << a;
            // d steps by 5, so it covers 0 and 255 in 52 values.
            for (uint32_t d = 0; d < 256; d += 5) {
                // The same values in every channel position, differently in each.
                const uint32_t src = (s << 16) | (((s * 7) & 0xFF) << 8) | ((255 - s) & 0xFF);
                // The three channels get different values so that a mixed-up lane shows. src's
                // alpha byte is 0 and dst's is 0xFF, and both blends are expected to return alpha
                // 0xFF.
                const uint32_t dst = 0xFF000000u | (d << 16) | (((d * 3) & 0xFF) << 8) | ((255 - d) & 0xFF);
                uint32_t alpha = 0xFF000000u, add = 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8) {
                    const uint32_t sc = (src >> shift) & 0xFF, dc = (dst >> shift) & 0xFF;
                    // The sum is rounded once rather than adding two mul results. For sc 255, dc 0
                    // and a 128, this gives (32640 + 127) / 255 = 128.
                    alpha |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
                    add |= std::min(255u, dc + mul(sc, a)) << shift;
                }
                // dst comes first, then src, then the strength a.
                ASSERT_EQ(kit::BlendAlpha(dst, src, a), alpha) << s << " " << d << " " << a;
                ASSERT_EQ(kit::BlendAdd(dst, src, a), add) << s << " " << d << " " << a;
            }
        }
    }
}

}  // namespace
}  // namespace graphics_test
