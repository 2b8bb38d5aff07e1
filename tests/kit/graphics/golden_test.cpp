// Golden pictures: small scenes drawn from images made here, compared pixel for pixel with the PNG files in
// tests/kit/graphics/golden/. On a mismatch the test writes <scene>-actual.png and <scene>-diff.png (red
// where pixels differ) into golden-failures/ of the build folder.
//
// After a deliberate change to the renderer, look at the actual pictures, then write the goldens anew
// with `cmake --build build --target kit_goldens` (the disabled writer below); a test run never writes them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "graphics_fixture.h"
#include "kit/graphics/image_decoder.h"
#include "tests/kit/graphics/difference_picture.h"

namespace graphics_test {
namespace {

constexpr int kSceneWidth = 200;
constexpr int kSceneHeight = 150;

uint32_t Argb(int a, int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return clamp(a) << 24 | clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

// A 24x12 arrow pointing right: opaque body with a soft half-transparent rim, warm to hot from tail to tip.
int ArrowImage() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 24; ++x) {
            const double cy = std::fabs(y + 0.5 - 6);
            const bool shaft = x < 14 && cy < 2.5;
            const bool head = x >= 12 && cy < (24 - x) * 0.55;
            const bool rim = !shaft && !head && ((x < 15 && cy < 3.5) || (x >= 11 && cy < (25 - x) * 0.55));
            const int r = 120 + x * 5, g = 40 + x * 6, b = 200 - x * 8;
            pixels.push_back(shaft || head ? Argb(255, r, g, b) : rim ? Argb(110, r, g, b) : 0);
        }
    }
    return MakeImage(24, 12, pixels);
}

// A 32x32 soft round glow, opaque, for additive drawing.
int GlowImage(int r, int g, int b) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16) / 16;
            const double k = d >= 1 ? 0 : (1 - d) * (1 - d);
            pixels.push_back(Argb(255, int(r * k), int(g * k), int(b * k)));
        }
    }
    return MakeImage(32, 32, pixels);
}

// A 40x10 sheet of four 10x10 cells with a digit-like bar pattern, each cell its own colour.
int CellSheet() {
    const uint32_t colours[4] = {0xFFE04040, 0xFF40E040, 0xFF4040E0, 0xFFE0E040};
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int cell = x / 10, cx = x % 10;
            const bool ink = cx == 1 || cx == 8 || y == 1 || y == 8 || (cx == 1 + cell * 2 && y > 1);
            pixels.push_back(ink ? colours[cell] : 0x40000000);
        }
    }
    return MakeImage(40, 10, pixels);
}

// A background: a 2x2 image stretched bilinearly into a smooth gradient.
void Background() {
    kit::SetDrawMode(kit::KIT_DRAWMODE_BILINEAR);
    kit::DrawExtendGraph(-50, -50, kSceneWidth + 50, kSceneHeight + 50,
                         MakeImage(2, 2, {0xFF203050, 0xFF502030, 0xFF103020, 0xFF404010}), 1);
    kit::SetDrawMode(kit::KIT_DRAWMODE_NEAREST);
}

void BlendScene() {
    Background();
    const int arrow = ArrowImage();
    const int glow = GlowImage(255, 160, 60);
    // Additive glows at rising strength, one above the clamp.
    for (int i = 0; i < 5; ++i) {
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, i * 70);
        kit::DrawRotaGraph(25 + i * 36, 30, 1.0, 0.0, glow, 1, 0);
        kit::DrawRotaGraph(25 + i * 36, 40, 1.0, 0.0, glow, 1, 0);
    }
    // Arrows with alpha at rising strength, and with their alpha ignored.
    for (int i = 0; i < 5; ++i) {
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ALPHA, 60 + i * 48);
        kit::DrawGraph(10 + i * 36, 70, arrow, 1);
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 0);
        kit::DrawGraph(10 + i * 36, 88, arrow, i % 2);
    }
    // Bright tints.
    const int tints[4][3] = {{255, 255, 255}, {255, 120, 120}, {145, 255, 145}, {95, 95, 95}};
    for (int i = 0; i < 4; ++i) {
        kit::SetDrawBright(tints[i][0], tints[i][1], tints[i][2]);
        kit::DrawRotaGraph(30 + i * 45, 125, 1.5, 0.0, arrow, 1, 0);
    }
}

void RotationScene() {
    Background();
    const int arrow = ArrowImage();
    const double degree = 0.01745329238474369;
    const double angles[6] = {0, 45, 90, 180, -90, 200};
    for (int filter = 0; filter < 2; ++filter) {
        kit::SetDrawMode(filter);
        for (int i = 0; i < 6; ++i) {
            kit::DrawRotaGraph(18 + i * 33, 22 + filter * 40, 1.0, angles[i] * degree, arrow, 1, 0);
        }
    }
    const double scales[5] = {0.5, 0.75, 1.3, 2.0, 2.6};
    for (int i = 0; i < 5; ++i) {
        kit::SetDrawMode(i % 2);
        kit::DrawRotaGraph(15 + i * 40, 110, scales[i], 0.3 * i, arrow, 1, i == 2);
    }
}

void ShapeScene() {
    Background();
    const int glow = GlowImage(80, 200, 255);
    const int sheet = CellSheet();
    // A laser of three segments: quads along a bent line, additive, bilinear.
    kit::SetDrawMode(kit::KIT_DRAWMODE_BILINEAR);
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 255);
    const float path[4][2] = {{10, 20}, {70, 35}, {120, 15}, {190, 45}};
    for (int i = 0; i < 3; ++i) {
        const float dx = path[i + 1][0] - path[i][0], dy = path[i + 1][1] - path[i][1];
        const float length = std::sqrt(dx * dx + dy * dy), nx = -dy / length * 8, ny = dx / length * 8;
        kit::DrawModiGraphF(path[i][0] + nx, path[i][1] + ny, path[i + 1][0] + nx, path[i + 1][1] + ny,
                            path[i + 1][0] - nx, path[i + 1][1] - ny, path[i][0] - nx, path[i][1] - ny, glow, 1);
    }
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
    kit::SetDrawMode(kit::KIT_DRAWMODE_NEAREST);
    // Stretched and mirrored, and the sheet's cells cut out at 0.75 and 1.0 (one cut past the edge).
    kit::DrawExtendGraph(10, 60, 90, 80, sheet, 1);
    kit::DrawExtendGraph(190, 60, 110, 90, sheet, 1);
    for (int i = 0; i < 4; ++i) {
        kit::DrawRectRotaGraph(20 + i * 20, 110, i * 10, 0, 10, 10, 0.75, 0.0, sheet, 1, 0);
        kit::DrawRectRotaGraph(110 + i * 22, 110, i * 10 + 5, 0, 10, 10, 1.0, 0.0, sheet, 1, 0);
    }
    const int part = kit::DerivationGraph(20, 0, 10, 10, sheet);
    kit::SetDrawMode(kit::KIT_DRAWMODE_BILINEAR);
    kit::DrawRotaGraph(100, 135, 1.6, -0.4, part, 1, 1);
}

void MaskScene() {
    Background();
    // A mask of diagonal stripes, loaded from a picture file.
    TempFolder folder;
    std::vector<uint32_t> stripes(static_cast<size_t>(kSceneWidth) * kSceneHeight);
    for (int y = 0; y < kSceneHeight; ++y) {
        for (int x = 0; x < kSceneWidth; ++x)
            stripes[y * kSceneWidth + x] = ((x + y) / 12 % 2) ? 0xFF0000FF : 0xFF000000;
    }
    EXPECT_TRUE(kit::WritePngFile(folder / "stripes.png", stripes.data(), kSceneWidth, kSceneHeight));
    const int mask = kit::LoadMask((folder / "stripes.png").c_str());
    const int glow = GlowImage(255, 255, 255);
    kit::CreateMaskScreen();
    kit::DrawMask(0, 0, mask, 2);
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 200);
    kit::DrawRotaGraph(60, 60, 3.0, 0.0, glow, 1, 0);
    kit::SetUseMaskScreenFlag(0);
    // A gauge in a draw area: the area's right edge at 30 + 0.6 * 140.
    kit::SetDrawArea(30, 100, 30 + 84, 125);
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
    kit::DrawExtendGraph(30, 100, 170, 125, MakeImage(2, 1, {0xFF20C040, 0xFFC0E020}), 1);
    kit::SetDrawArea(150, 0, 130, 150);  // reversed corners: x 130..149
    kit::DrawGraph(120, 20, MakeSolidImage(40, 60, 0xFFE0E0E0), 1);
    kit::SetDrawArea(0, 0, kWidth, kHeight);
}

std::vector<uint32_t> SceneCrop() {
    std::vector<uint32_t> crop;
    for (int y = 0; y < kSceneHeight; ++y) {
        for (int x = 0; x < kSceneWidth; ++x) crop.push_back(ScreenAt(x, y));
    }
    return crop;
}

std::string GoldenPath(const std::string& scene) {
    return std::string(VORLA_SOURCE_DIR) + "/tests/kit/graphics/golden/" + scene + ".png";
}

std::vector<uint32_t> DrawScene(const std::function<void()>& draw) {
    kit::ResetGraphics();
    draw();
    return SceneCrop();
}

void CheckAgainstGolden(const std::string& scene, const std::function<void()>& draw) {
    const std::vector<uint32_t> actual = DrawScene(draw);
    const std::string golden = GoldenPath(scene);
    std::ifstream in(golden, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    kit::DecodedImage expected;
    const bool decoded = kit::DecodePng(bytes.data(), bytes.size(), &expected);
    const bool same =
        decoded && expected.width == kSceneWidth && expected.height == kSceneHeight && expected.argb == actual;
    if (same) return;
    const std::filesystem::path out = std::filesystem::path(VORLA_BINARY_DIR) / "golden-failures";
    std::filesystem::create_directories(out);
    kit::WritePngFile((out / (scene + "-actual.png")).string(), actual.data(), kSceneWidth, kSceneHeight);
    int differing = 0;
    if (decoded && expected.argb.size() == actual.size()) {
        std::vector<uint32_t> diff;
        differing = DifferencePicture(actual, expected.argb, &diff);
        kit::WritePngFile((out / (scene + "-diff.png")).string(), diff.data(), kSceneWidth, kSceneHeight);
    }
    ADD_FAILURE() << scene << ": "
                  << (decoded ? std::to_string(differing) + " pixels differ" : "no golden at " + golden) << "; see "
                  << out.string();
}

struct GoldenScene {
    const char* name;
    void (*draw)();
};
constexpr GoldenScene kBlending{"blending", BlendScene}, kRotation{"rotation", RotationScene},
    kShapes{"shapes", ShapeScene}, kMaskAndArea{"mask_and_area", MaskScene};

TEST_F(GraphicsTest, GoldenBlending) { CheckAgainstGolden(kBlending.name, kBlending.draw); }
TEST_F(GraphicsTest, GoldenRotation) { CheckAgainstGolden(kRotation.name, kRotation.draw); }
TEST_F(GraphicsTest, GoldenShapes) { CheckAgainstGolden(kShapes.name, kShapes.draw); }
TEST_F(GraphicsTest, GoldenMaskAndArea) { CheckAgainstGolden(kMaskAndArea.name, kMaskAndArea.draw); }

// Writes every scene's golden picture anew. Disabled, so that no test run writes the goldens: the
// `kit_goldens` target runs it.
TEST_F(GraphicsTest, DISABLED_WritesTheGoldenPictures) {
    for (const GoldenScene& scene : {kBlending, kRotation, kShapes, kMaskAndArea}) {
        const std::vector<uint32_t> pixels = DrawScene(scene.draw);
        ASSERT_TRUE(kit::WritePngFile(GoldenPath(scene.name), pixels.data(), kSceneWidth, kSceneHeight,
                                      kit::PngSize::kSmallest));
        std::printf("wrote %s\n", GoldenPath(scene.name).c_str());
    }
}

}  // namespace
}  // namespace graphics_test
