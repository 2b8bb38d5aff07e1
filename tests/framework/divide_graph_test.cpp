/*
 * Checks DivideGraph, which cuts an image into a grid of equal parts and writes their handles row
 * by row into the caller's array. Each source pixel's colour encodes its own position. Drawing a
 * part at the origin and reading its corner pixels shows which area of the source it came from.
 */
#include "framework/divide_graph.h"

#include <gtest/gtest.h>

#include "kit/graphics/drawing.h"
#include "kit/graphics/images.h"
#include "tests/framework/test_pictures.h"

namespace {

// Every pixel's colour names its own position.
uint32_t PositionColour(int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y); }

class DivideGraphTest : public testing::Test {
protected:
    ~DivideGraphTest() override { kit::InitGraph(); }
};

TEST_F(DivideGraphTest, CutsRowByRowAndLeavesTheRemainderOut) {
    const int sheet = MakeImage(100, 30, PositionColour);
    int parts[16];
    // A 100x30 image in 8 columns and 2 rows gives 12x15 parts. 100 / 8 truncates to 12, so the
    // last 4 pixel columns belong to no part.
    DivideGraph(sheet, 8, 2, parts);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int part = parts[r * 8 + c];
            int width = 0, height = 0;
            ASSERT_EQ(kit::GetGraphSize(part, &width, &height), 0) << r << "," << c;
            EXPECT_EQ(width, 12);
            EXPECT_EQ(height, 15);
            const Screen screen = ScreenAfter([&] { kit::DrawGraph(0, 0, part, 0); });
            // Part (r, c) must begin at source pixel (12c, 15r) and end at (12c + 11, 15r + 14).
            EXPECT_EQ(ScreenPixel(screen, 0, 0), PositionColour(c * 12, r * 15)) << r << "," << c;
            EXPECT_EQ(ScreenPixel(screen, 11, 14), PositionColour(c * 12 + 11, r * 15 + 14)) << r << "," << c;
        }
    }
}

TEST_F(DivideGraphTest, BadSourcesAndEmptyGridsGiveNoParts) {
    int parts[4] = {7, 7, 7, 7};
    // A source handle of -1 writes -1 into each slot instead of leaving the 7s.
    DivideGraph(-1, 2, 2, parts);
    EXPECT_EQ(parts[0], -1);
    EXPECT_EQ(parts[3], -1);

    // Parts narrower than a pixel are no images.
    const int tiny = MakeImage(3, 3, PositionColour);
    // A 3-pixel width in 4 columns gives parts 0 pixels wide, so -1 is written.
    DivideGraph(tiny, 4, 1, parts);
    EXPECT_EQ(parts[0], -1);

    // No columns or no rows: nothing is cut and nothing written.
    for (auto [columns, rows] : {std::pair{0, 2}, std::pair{2, 0}, std::pair{-1, -1}}) {
        int untouched[1] = {7};
        // Zero or negative counts cut nothing, and the array keeps its 7.
        DivideGraph(tiny, columns, rows, untouched);
        EXPECT_EQ(untouched[0], 7) << columns << "x" << rows;
    }
}

}  // namespace
