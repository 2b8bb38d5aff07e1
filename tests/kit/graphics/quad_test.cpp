// Rule 5: four-corner draws as two triangles, against the rotated draw of the same rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "graphics_fixture.h"

namespace graphics_test {
namespace {

// The screen corners of DrawRotaGraph's rectangle: centre + R(angle) * (+-w/2, +-h/2) * scale, in the
// order top-left, top-right, bottom-right, bottom-left of the image.
void RotatedCorners(double cx, double cy, double scale, double angle, int w, int h, float xs[4], float ys[4]) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double local[4][2] = {{-w / 2.0, -h / 2.0}, {w / 2.0, -h / 2.0}, {w / 2.0, h / 2.0}, {-w / 2.0, h / 2.0}};
    for (int i = 0; i < 4; ++i) {
        const double x = local[i][0] * scale, y = local[i][1] * scale;
        xs[i] = static_cast<float>(cx + x * c - y * s);
        ys[i] = static_cast<float>(cy + x * s + y * c);
    }
}

int DrawQuad(const float xs[4], const float ys[4], int image) {
    return kit::DrawModiGraphF(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], xs[3], ys[3], image, 1);
}

std::vector<uint32_t> RampImagePixels(int w, int h) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            pixels.push_back(0xFF000000u | (x * 255 / (w - 1)) << 16 | (y * 255 / (h - 1)) << 8 | 0x40);
    }
    return pixels;
}

TEST_F(GraphicsTest, AxisAlignedQuadEqualsDrawGraph) {
    const int image = MakeImage(16, 8, RampImagePixels(16, 8));
    for (int mode : {kit::KIT_DRAWMODE_NEAREST, kit::KIT_DRAWMODE_BILINEAR}) {
        kit::SetDrawMode(mode);
        kit::ClearDrawScreen();
        kit::DrawGraph(30, 40, image, 1);
        const std::vector<uint32_t> expected = ScreenCopy();
        kit::ClearDrawScreen();
        const float xs[4] = {30, 46, 46, 30}, ys[4] = {40, 40, 48, 48};
        DrawQuad(xs, ys, image);
        EXPECT_TRUE(ScreenCopy() == expected) << "mode " << mode;
    }
}

// Rotated: the same pixels but for a few along the edges, where the two ways of deciding coverage
// (half-open u, v against edge functions) and sampling may round apart.
TEST_F(GraphicsTest, RotatedQuadMatchesTheRotatedDraw) {
    const int image = MakeImage(32, 12, RampImagePixels(32, 12));
    for (double angle : {0.3, 1.2, -2.5}) {
        kit::ClearDrawScreen();
        kit::DrawRotaGraph(200, 150, 1.5, angle, image, 1, 0);
        const std::vector<uint32_t> expected = ScreenCopy();
        kit::ClearDrawScreen();
        float xs[4], ys[4];
        RotatedCorners(200, 150, 1.5, angle, 32, 12, xs, ys);
        DrawQuad(xs, ys, image);
        const std::vector<uint32_t> actual = ScreenCopy();
        int covered = 0, differing = 0;
        for (size_t i = 0; i < actual.size(); ++i) {
            covered += expected[i] != kBlack;
            differing += actual[i] != expected[i];
        }
        EXPECT_GT(covered, 800);
        EXPECT_LE(differing, covered / 50) << "angle " << angle;
    }
}

// Under additive blending a pixel drawn twice shows: the diagonal shared by the two triangles, and the
// side shared by two quads that meet, are drawn exactly once; and either winding covers the same pixels.
// (A quad that is not convex folds over its diagonal, and its two triangles overlap by design.)
bool Convex(const float x[4], const float y[4]) {
    auto side = [&](int a, int b, int p) {
        return (double{x[b]} - x[a]) * (double{y[p]} - y[a]) - (double{y[b]} - y[a]) * (double{x[p]} - x[a]);
    };
    return side(0, 2, 1) * side(0, 2, 3) < 0 && side(1, 3, 0) * side(1, 3, 2) < 0;
}

TEST_F(GraphicsTest, QuadsNeverDrawAPixelTwice) {
    const int image = MakeSolidImage(8, 8, 0xFF404040);
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 255);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(0.0f, 200.0f);
    int convexRounds = 0;
    for (int round = 0; round < 200; ++round) {
        kit::ClearDrawScreen();
        // Two quads sharing the edge p1-p2: (p0, p1, p2, p3) and (p1, p4, p5, p2).
        float x[6], y[6];
        for (int i = 0; i < 6; ++i) {
            x[i] = coordinate(random) + (i == 1 || i == 2 ? 200 : i >= 4 ? 400 : 0);
            y[i] = coordinate(random) + (i == 2 || i == 3 || i == 5 ? 250 : 0);
        }
        const float firstX[4] = {x[0], x[1], x[2], x[3]}, firstY[4] = {y[0], y[1], y[2], y[3]};
        const float secondX[4] = {x[1], x[4], x[5], x[2]}, secondY[4] = {y[1], y[4], y[5], y[2]};
        if (!Convex(firstX, firstY) || !Convex(secondX, secondY)) continue;
        ++convexRounds;
        DrawQuad(firstX, firstY, image);
        DrawQuad(secondX, secondY, image);
        const int once = CountNotOf(kBlack);
        const uint32_t* screen = kit::BackScreenPixels();
        const int twice = static_cast<int>(std::count(screen, screen + kWidth * kHeight, 0xFF808080u));
        ASSERT_EQ(twice, 0) << "round " << round;
        ASSERT_EQ(static_cast<int>(std::count(screen, screen + kWidth * kHeight, 0xFF404040u)), once);
        // The same first quad wound the other way round covers the same pixels.
        kit::ClearDrawScreen();
        kit::DrawModiGraphF(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], image, 1);
        const std::vector<uint32_t> forward = ScreenCopy();
        kit::ClearDrawScreen();
        kit::DrawModiGraphF(x[3], y[3], x[2], y[2], x[1], y[1], x[0], y[0], image, 1);
        ASSERT_TRUE(ScreenCopy() == forward) << "round " << round;
    }
    EXPECT_GT(convexRounds, 50);
}

// Corners on pixel centres put whole rows and columns of centres exactly on the edges: those on a top or
// left edge are drawn, those on a bottom or right edge are not, so a quad covers as many pixels as its area.
// Each picture shows the pixels covered from the given top-left pixel on. Every corner order, clockwise or
// not and split along either diagonal, covers the same pixels, each once (additive blending shows a second
// draw).
TEST_F(GraphicsTest, CentresOnAQuadsEdgesGoToItsTopAndLeftEdges) {
    const struct {
        const char* what;
        float xs[4], ys[4];  // corners, clockwise on the screen
        int left, top;
        std::vector<const char*> picture;
    } quads[] = {
        {"square", {10.5f, 13.5f, 13.5f, 10.5f}, {10.5f, 10.5f, 13.5f, 13.5f}, 10, 10,
         {"###.",
          "###.",
          "###.",
          "...."}},
        {"one pixel wide", {40.5f, 41.5f, 41.5f, 40.5f}, {10.5f, 10.5f, 14.5f, 14.5f}, 40, 10,
         {"#.", "#.", "#.", "#.", ".."}},
        {"parallelogram", {30.5f, 34.5f, 32.5f, 28.5f}, {10.5f, 10.5f, 12.5f, 12.5f}, 28, 10,
         {"..####.",
          ".####..",
          "......."}},
        {"diamond", {20.5f, 23.5f, 20.5f, 17.5f}, {10.5f, 13.5f, 16.5f, 13.5f}, 17, 10,
         {".......",
          "..##...",
          ".####..",
          "######.",
          ".####..",
          "..##...",
          "......."}},
        {"turned rectangle", {60.5f, 64.5f, 62.5f, 58.5f}, {10.5f, 12.5f, 16.5f, 14.5f}, 58, 10,
         {".......",
          "..##...",
          ".#####.",
          ".#####.",
          "#####..",
          "..###..",
          "......."}},
    };
    const int orders[][4] = {{0, 1, 2, 3}, {0, 3, 2, 1}, {1, 2, 3, 0}, {1, 0, 3, 2}};
    const int image = MakeSolidImage(4, 4, 0xFF404040);
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 255);
    for (const auto& quad : quads) {
        for (const auto& order : orders) {
            SCOPED_TRACE(testing::Message() << quad.what << ", corners " << order[0] << order[1] << order[2]
                                            << order[3]);
            kit::ClearDrawScreen();
            const float* x = quad.xs;
            const float* y = quad.ys;
            kit::DrawModiGraphF(x[order[0]], y[order[0]], x[order[1]], y[order[1]], x[order[2]], y[order[2]],
                                x[order[3]], y[order[3]], image, 1);
            int expected = 0;
            for (size_t row = 0; row < quad.picture.size(); ++row) {
                for (size_t column = 0; quad.picture[row][column] != '\0'; ++column) {
                    const bool covered = quad.picture[row][column] == '#';
                    expected += covered;
                    const int px = quad.left + static_cast<int>(column), py = quad.top + static_cast<int>(row);
                    EXPECT_EQ(Argb{ScreenAt(px, py)}, Argb{covered ? 0xFF404040u : kBlack}) << px << ", " << py;
                }
            }
            EXPECT_EQ(CountNotOf(kBlack), expected) << "pixels outside the picture";
        }
    }
}

TEST_F(GraphicsTest, FlatQuadsDrawNothing) {
    const int image = MakeSolidImage(8, 8, 0xFFFFFFFF);
    EXPECT_EQ(kit::DrawModiGraphF(10, 10, 50, 10, 90, 10, 30, 10, image, 1), 0);
    EXPECT_EQ(kit::DrawModiGraphF(10, 10, 10, 10, 10, 10, 10, 10, image, 1), 0);
    const float nan = std::nanf("");
    EXPECT_EQ(kit::DrawModiGraphF(nan, 10, 50, 10, 50, 50, 10, 50, image, 1), 0);
    EXPECT_EQ(CountNotOf(kBlack), 0);
}

}  // namespace
}  // namespace graphics_test
