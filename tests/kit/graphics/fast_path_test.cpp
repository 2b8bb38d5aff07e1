// Rule 4: the fast path gives exactly the core's pixels. Random textures (parts of larger sheets too),
// random translations on the half-pixel grid, random drawing state and mask; the same draw through both
// must leave identical screens.
#include <gtest/gtest.h>

#include <random>

#include "graphics_fixture.h"
#include "kit/graphics/image_store.h"
#include "kit/graphics/renderer.h"

namespace graphics_test {
namespace {

TEST_F(GraphicsTest, FastPathEqualsTheCore) {
    std::mt19937 random(20240611);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<uint32_t> screenStart(kWidth * kHeight);
    for (uint32_t& p : screenStart) p = 0xFF000000u | (random() & 0xFFFFFFu);
    std::vector<uint8_t> maskBytes(kWidth * kHeight);
    for (uint8_t& b : maskBytes) b = uniform(0, 3) == 0 ? 0xFF : 0;
    // The mask screen is filled through a mask image loaded from a picture file.
    TempFolder folder;
    std::vector<uint32_t> maskPicture(maskBytes.begin(), maskBytes.end());
    ASSERT_TRUE(kit::WritePngFile(folder / "mask.png", maskPicture.data(), kWidth, kHeight));

    int fastDraws = 0;
    for (int round = 0; round < 400; ++round) {
        kit::ResetGraphics();
        // A sheet with a random part of it as the texture.
        const int sheetW = uniform(1, 70), sheetH = uniform(1, 70);
        std::vector<uint32_t> sheet(static_cast<size_t>(sheetW) * sheetH);
        const int alphaKind = uniform(0, 2);  // opaque, binary, any
        for (uint32_t& p : sheet) {
            uint32_t a = alphaKind == 0 ? 255 : alphaKind == 1 ? (random() & 1) * 255 : random() & 0xFF;
            p = a << 24 | (random() & 0xFFFFFFu);
        }
        const int sheetImage = MakeImage(sheetW, sheetH, sheet);
        const int partW = uniform(1, sheetW), partH = uniform(1, sheetH);
        const int part =
            kit::DerivationGraph(uniform(0, sheetW - partW), uniform(0, sheetH - partH), partW, partH, sheetImage);
        const kit::Image* image = kit::FindImage(part);
        ASSERT_NE(image, nullptr);
        const kit::Texture texture = image->AsTexture();

        kit::SetDrawBlendMode(uniform(0, 2), uniform(-10, 300));
        if (uniform(0, 1)) kit::SetDrawBright(uniform(0, 255), uniform(0, 255), uniform(0, 255));
        kit::SetDrawMode(uniform(0, 1));
        if (uniform(0, 1)) kit::SetDrawArea(uniform(-50, 690), uniform(-50, 530), uniform(-50, 690), uniform(-50, 530));
        if (uniform(0, 2) == 0) {
            kit::CreateMaskScreen();
            const int mask = kit::LoadMask((folder / "mask.png").c_str());
            kit::DrawMask(0, 0, mask, 2);
        }
        // A centre on the half-pixel grid, mostly near the screen, sometimes far off it.
        kit::AffineMap map;
        const int spread = uniform(0, 9) == 0 ? 4000 : 700;
        map.centreX = uniform(-spread, spread) / 2.0;
        map.centreY = uniform(-spread, spread) / 2.0;
        map.frameWidth = texture.width;
        map.frameHeight = texture.height;
        const bool trans = uniform(0, 1);

        uint32_t* screen = kit::MutableBackScreenPixels();
        std::copy(screenStart.begin(), screenStart.end(), screen);
        const bool fast = kit::DrawAffineFast(texture, map, trans);
        const std::vector<uint32_t> fastResult = ScreenCopy();
        std::copy(screenStart.begin(), screenStart.end(), screen);
        kit::DrawAffineCore(texture, map, trans);
        if (!fast) {
            // Declined (bilinear between texels): then it must have drawn nothing itself.
            EXPECT_TRUE(fastResult == screenStart) << "round " << round;
            continue;
        }
        ++fastDraws;
        ASSERT_TRUE(ScreenCopy() == fastResult) << "round " << round << ": " << texture.width << "x" << texture.height
                                                << " at " << map.centreX << "," << map.centreY;
    }
    EXPECT_GT(fastDraws, 200);
}

// What the fast path must decline: anything but an unmirrored scale-1, angle-0 translation on the
// half-pixel grid, and bilinear draws that fall between texels.
TEST_F(GraphicsTest, FastPathDeclinesWhatItCannotDraw) {
    const int image = MakeSolidImage(4, 3, 0xFFFFFFFF);
    const kit::Texture texture = kit::FindImage(image)->AsTexture();
    kit::AffineMap map;
    map.frameWidth = 4;
    map.frameHeight = 3;
    map.centreX = 100;
    map.centreY = 100;
    EXPECT_TRUE(kit::DrawAffineFast(texture, map, true));
    kit::AffineMap changed = map;
    changed.scale = 2;
    EXPECT_FALSE(kit::DrawAffineFast(texture, changed, true));
    changed = map;
    changed.turn = true;
    EXPECT_FALSE(kit::DrawAffineFast(texture, changed, true));
    changed = map;
    changed.sinAngle = 1e-300;
    EXPECT_FALSE(kit::DrawAffineFast(texture, changed, true));
    changed = map;
    changed.centreX = 100.25;
    EXPECT_FALSE(kit::DrawAffineFast(texture, changed, true));
    kit::SetDrawMode(kit::KIT_DRAWMODE_BILINEAR);
    EXPECT_FALSE(kit::DrawAffineFast(texture, map, true)) << "odd height at a whole centre: between texels";
    changed = map;
    changed.centreY = 100.5;
    EXPECT_TRUE(kit::DrawAffineFast(texture, changed, true));
}

}  // namespace
}  // namespace graphics_test
