// Rule 2 and 3, 10: where rotated, scaled, mirrored, stretched and cut draws land, and what they sample.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics_fixture.h"

namespace graphics_test {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The game turns degrees into radians with this factor.
constexpr double kDegree = 0.01745329238474369;

// A 4x2 image whose eight pixels all differ: row 0 is A B C D, row 1 is E F G H.
constexpr uint32_t A = 0xFF100000, B = 0xFF200000, C = 0xFF300000, D = 0xFF400000;
constexpr uint32_t E = 0xFF001000, F = 0xFF002000, G = 0xFF003000, H = 0xFF004000;

int AsymmetricImage() { return MakeImage(4, 2, {A, B, C, D, E, F, G, H}); }

std::vector<uint32_t> Column(int x, int top, int count) {
    std::vector<uint32_t> pixels;
    for (int y = top; y < top + count; ++y) pixels.push_back(ScreenAt(x, y));
    return pixels;
}

std::vector<uint32_t> Row(int y, int left, int count) {
    std::vector<uint32_t> pixels;
    for (int x = left; x < left + count; ++x) pixels.push_back(ScreenAt(x, y));
    return pixels;
}

TEST_F(GraphicsTest, PositiveAnglesTurnClockwise) {
    const int image = AsymmetricImage();
    for (double angle : {kPi / 2, 90 * kDegree}) {
        kit::ClearDrawScreen();
        kit::DrawRotaGraph(100, 100, 1.0, angle, image, 1, 0);
        // The top row ends up as the right column, read downwards.
        EXPECT_EQ((Box{99, 98, 101, 102}), BoxNotOf(kBlack));
        EXPECT_EQ(Column(100, 98, 4), (std::vector<uint32_t>{A, B, C, D}));
        EXPECT_EQ(Column(99, 98, 4), (std::vector<uint32_t>{E, F, G, H}));
    }
    for (double angle : {-kPi / 2, -90 * kDegree}) {
        kit::ClearDrawScreen();
        kit::DrawRotaGraph(100, 100, 1.0, angle, image, 1, 0);
        // The top row ends up as the left column, read upwards.
        EXPECT_EQ((Box{99, 98, 101, 102}), BoxNotOf(kBlack));
        EXPECT_EQ(Column(99, 98, 4), (std::vector<uint32_t>{D, C, B, A}));
        EXPECT_EQ(Column(100, 98, 4), (std::vector<uint32_t>{H, G, F, E}));
    }
}

TEST_F(GraphicsTest, TurnMirrorsLeftToRight) {
    kit::DrawRotaGraph(100, 100, 1.0, 0.0, AsymmetricImage(), 1, 1);
    EXPECT_EQ(Row(99, 98, 4), (std::vector<uint32_t>{D, C, B, A}));
    EXPECT_EQ(Row(100, 98, 4), (std::vector<uint32_t>{H, G, F, E}));
}

struct CentringCase {
    int size;
    int turn;
    Box expected;  // drawn at centre (10, 20)
};

// Even sizes are centred exactly; odd ones start half a texel left and up (the edge at x - w/2 goes
// through a pixel centre, which the top-left edge owns), and mirroring moves that half texel right.
TEST_F(GraphicsTest, OddAndEvenSizesCentre) {
    const CentringCase cases[] = {
        {4, 0, {8, 18, 12, 22}}, {3, 0, {8, 18, 11, 21}}, {3, 1, {9, 18, 12, 21}},
        {1, 0, {9, 19, 10, 20}}, {4, 1, {8, 18, 12, 22}},
    };
    for (const CentringCase& c : cases) {
        kit::ResetGraphics();
        kit::DrawRotaGraph(10, 20, 1.0, 0.0, MakeSolidImage(c.size, c.size, 0xFFFFFFFF), 1, c.turn);
        EXPECT_EQ(BoxNotOf(kBlack), c.expected) << "size " << c.size << " turn " << c.turn;
    }
}

TEST_F(GraphicsTest, DrawGraphPutsTexelZeroOnThePoint) {
    const int image = AsymmetricImage();
    kit::DrawGraph(-1, 5, image, 1);
    EXPECT_EQ(Row(5, 0, 4), (std::vector<uint32_t>{B, C, D, kBlack}));
    EXPECT_EQ(Row(6, 0, 3), (std::vector<uint32_t>{F, G, H}));
    // Bilinear filtering changes nothing at whole-pixel alignment, whatever the size.
    kit::ClearDrawScreen();
    kit::SetDrawMode(kit::KIT_DRAWMODE_BILINEAR);
    kit::DrawGraph(31, 40, MakeImage(3, 1, {A, B, C}), 1);
    EXPECT_EQ(Row(40, 31, 3), (std::vector<uint32_t>{A, B, C}));
}

// Scale 0.75 of a horizontal grey ramp 30, 90, 150, 210 centred on x = 10: pixels 8, 9, 10 sample
// u = 0, 1.33, 2.67. Nearest takes texels 0, 1, 2; bilinear mixes with 8-bit weights.
TEST_F(GraphicsTest, NearestAndBilinearAtThreeQuarterScale) {
    auto grey = [](uint32_t v) { return 0xFF000000u | v << 16 | v << 8 | v; };
    std::vector<uint32_t> ramp;
    for (int y = 0; y < 4; ++y) {
        for (uint32_t v : {30u, 90u, 150u, 210u}) ramp.push_back(grey(v));
    }
    const int image = MakeImage(4, 4, ramp);
    kit::DrawRotaGraph(10, 10, 0.75, 0.0, image, 1, 0);
    EXPECT_EQ(Row(9, 8, 3), (std::vector<uint32_t>{grey(30), grey(90), grey(150)}));
    EXPECT_EQ(BoxNotOf(kBlack), (Box{8, 8, 11, 11}));
    kit::ClearDrawScreen();
    kit::SetDrawMode(kit::KIT_DRAWMODE_BILINEAR);
    kit::DrawRotaGraph(10, 10, 0.75, 0.0, image, 1, 0);
    EXPECT_EQ(Row(9, 8, 3), (std::vector<uint32_t>{grey(30), grey(80), grey(160)}));
}

TEST_F(GraphicsTest, DegenerateTransformsDrawNothing) {
    const int image = MakeSolidImage(8, 8, 0xFFFFFFFF);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double scale, angle;
    } cases[] = {{0.0, 0.0}, {-1.0, 0.0}, {nan, 0.0}, {1.0, nan}, {inf, 0.0}, {1.0, inf}, {1e300, 0.0}, {1e7, 0.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(kit::DrawRotaGraph(320, 240, c.scale, c.angle, image, 1, 0), 0);
        EXPECT_EQ(CountNotOf(kBlack), 0) << c.scale << " " << c.angle;
    }
    // Far off the screen in every direction: nothing, and no trouble.
    for (int x : {-2000000000, 2000000000}) {
        EXPECT_EQ(kit::DrawRotaGraph(x, x, 1.0, 0.0, image, 1, 0), 0);
        EXPECT_EQ(kit::DrawRotaGraph(x, 240, 2.0, 0.5, image, 1, 0), 0);
        EXPECT_EQ(kit::DrawGraph(x, x, image, 1), 0);
        EXPECT_EQ(kit::DrawModiGraphF(x, 0, -x, 0, -x, 480, x, 480, image, 1), 0);
    }
    EXPECT_EQ(CountNotOf(kBlack), 0);
    // A stretch from far left to far right still covers the screen.
    EXPECT_EQ(kit::DrawExtendGraph(-2000000000, 0, 2000000000, 480, image, 1), 0);
    EXPECT_EQ(CountNotOf(kBlack), kWidth * kHeight);
}

TEST_F(GraphicsTest, RectangleDrawsCutAndRefused) {
    // 4x4 image, pixel (x, y) = 0xFF0000yx.
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 4; ++x) pixels.push_back(0xFF000000u | y << 4 | x);
    }
    const int image = MakeImage(4, 4, pixels);
    const struct {
        int sx, sy, sw, sh;
    } refused[] = {{0, 0, 0, 4}, {0, 0, 4, 0}, {-24, 0, 4, 4}, {0, -1, 4, 4}, {4, 0, 1, 1}, {0, 4, 1, 1}};
    for (const auto& r : refused) {
        EXPECT_EQ(kit::DrawRectRotaGraph(20, 20, r.sx, r.sy, r.sw, r.sh, 1.0, 0.0, image, 1, 0), 0);
        EXPECT_EQ(CountNotOf(kBlack), 0) << r.sx << "," << r.sy << " " << r.sw << "x" << r.sh;
    }
    // Inside: the 2x2 at (1, 2) centred on (20, 20).
    kit::DrawRectRotaGraph(20, 20, 1, 2, 2, 2, 1.0, 0.0, image, 1, 0);
    EXPECT_EQ(BoxNotOf(kBlack), (Box{19, 19, 21, 21}));
    EXPECT_EQ(Row(19, 19, 2), (std::vector<uint32_t>{0xFF000021, 0xFF000022}));
    EXPECT_EQ(Row(20, 19, 2), (std::vector<uint32_t>{0xFF000031, 0xFF000032}));
    // Running past the right edge: placed as a 4x4 frame, only the two columns inside the image drawn.
    kit::ClearDrawScreen();
    kit::DrawRectRotaGraph(20, 20, 2, 0, 4, 4, 1.0, 0.0, image, 1, 0);
    EXPECT_EQ(BoxNotOf(kBlack), (Box{18, 18, 20, 22}));
    EXPECT_EQ(Row(18, 18, 2), (std::vector<uint32_t>{0xFF000002, 0xFF000003}));
}

TEST_F(GraphicsTest, StretchedDraws) {
    const int image = MakeImage(2, 1, {A, B});
    kit::DrawExtendGraph(10, 0, 14, 2, image, 1);
    EXPECT_EQ(BoxNotOf(kBlack), (Box{10, 0, 14, 2}));
    EXPECT_EQ(Row(1, 10, 4), (std::vector<uint32_t>{A, A, B, B}));
    // Reversed corners mirror: the corner given first keeps texel 0's side, the second is excluded.
    kit::ClearDrawScreen();
    kit::DrawExtendGraph(14, 0, 10, 1, image, 1);
    EXPECT_EQ(Row(0, 10, 4), (std::vector<uint32_t>{B, B, A, A}));
    // Zero width or height draws nothing.
    kit::ClearDrawScreen();
    EXPECT_EQ(kit::DrawExtendGraph(10, 30, 200, 30, image, 1), 0);
    EXPECT_EQ(kit::DrawExtendGraph(10, 30, 10, 300, image, 1), 0);
    EXPECT_EQ(CountNotOf(kBlack), 0);
}

// A part cut from a sheet never shows its neighbours, however it is filtered and scaled.
TEST_F(GraphicsTest, DerivedPartDoesNotBleedUnderBilinear) {
    constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
    std::vector<uint32_t> sheet;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) sheet.push_back(x < 4 ? kRed : kBlue);
    }
    const int sheetImage = MakeImage(8, 4, sheet);
    const int redPart = kit::DerivationGraph(0, 0, 4, 4, sheetImage);
    kit::SetDrawMode(kit::KIT_DRAWMODE_BILINEAR);
    kit::DrawRotaGraph(100, 100, 3.3, 0.4, redPart, 1, 0);
    kit::DrawRotaGraph(200, 100, 1.0, 0.0, redPart, 1, 1);
    kit::DrawRectRotaGraph(300, 100, 0, 0, 4, 4, 2.5, 0.0, sheetImage, 1, 0);
    kit::DrawExtendGraph(10, 200, 300, 230, redPart, 1);
    kit::DrawModiGraphF(400, 200, 500, 210, 490, 300, 410, 280, redPart, 1);
    const uint32_t* screen = kit::BackScreenPixels();
    EXPECT_EQ(std::count_if(screen, screen + kWidth * kHeight, [](uint32_t p) { return p != kBlack && p != kRed; }), 0);
    EXPECT_GT(CountNotOf(kBlack), 1000);
}

}  // namespace
}  // namespace graphics_test
