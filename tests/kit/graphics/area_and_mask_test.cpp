// Rules 9 and 14: the draw area (ordered, clamped, right and bottom excluded) and the mask screen.
#include <gtest/gtest.h>

#include "graphics_fixture.h"

namespace graphics_test {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

// Draws a white image over the whole screen and gives the box that changed.
Box PaintedBox() {
    kit::ClearDrawScreen();
    kit::DrawGraph(0, 0, MakeSolidImage(kWidth, kHeight, kWhite), 1);
    return BoxNotOf(kBlack);
}

struct AreaCase {
    const char* what;
    int x1, y1, x2, y2;
    Box expected;
};

TEST_F(GraphicsTest, DrawAreaIsOrderedClampedAndExclusive) {
    const AreaCase cases[] = {
        {"whole screen", 0, 0, 640, 480, {0, 0, 640, 480}},
        {"gauge empty", 30, 20, 30, 65, {}},
        {"gauge half", 30, 20, 100, 65, {30, 20, 100, 65}},
        {"gauge full", 30, 20, 170, 65, {30, 20, 170, 65}},
        {"gauge below zero: corners swapped", 30, 20, 12, 65, {12, 20, 30, 65}},
        {"wipe edge left of the screen", -20, 0, 640, 480, {0, 0, 640, 480}},
        {"wipe edge right of the screen", 0, 0, 880, 480, {0, 0, 640, 480}},
        {"new colour area empty at -20", 0, 0, -20, 480, {}},
        {"old colour area empty at 880", 880, 0, 640, 480, {}},
        {"both corners reversed", 600, 400, 500, 300, {500, 300, 600, 400}},
        {"one pixel", 7, 9, 8, 10, {7, 9, 8, 10}},
    };
    for (const AreaCase& c : cases) {
        kit::ResetGraphics();
        kit::SetDrawArea(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(PaintedBox(), c.expected) << c.what;
    }
}

TEST_F(GraphicsTest, DrawAreaClipsEveryKindOfDraw) {
    kit::SetDrawArea(100, 100, 110, 105);
    const int image = MakeSolidImage(64, 64, kWhite);
    kit::DrawRotaGraph(105, 102, 1.7, 0.3, image, 1, 0);
    kit::DrawExtendGraph(0, 0, 640, 480, image, 1);
    kit::DrawModiGraphF(0, 0, 640, 0, 640, 480, 0, 480, image, 1);
    kit::DrawRectRotaGraph(105, 102, 0, 0, 64, 64, 1.0, 0.0, image, 1, 0);
    EXPECT_EQ(BoxNotOf(kBlack), (Box{100, 100, 110, 105}));
    EXPECT_EQ(CountNotOf(kBlack), 50);
}

// The area, mask and brightness are for image draws only.
TEST_F(GraphicsTest, ClearAndCaptureIgnoreAreaMaskAndBright) {
    kit::DrawGraph(0, 0, MakeSolidImage(kWidth, kHeight, 0xFF204060), 1);
    kit::SetDrawArea(10, 10, 20, 20);
    kit::SetDrawBright(10, 10, 10);
    kit::CreateMaskScreen();
    kit::FillMaskScreen(1);
    const int capture = kit::MakeGraph(kWidth, kHeight);
    ASSERT_EQ(kit::GetDrawScreenGraph(0, 0, kWidth, kHeight, capture), 0);
    kit::ClearDrawScreen();
    EXPECT_EQ(CountNotOf(kBlack), 0);
    kit::SetUseMaskScreenFlag(0);
    kit::SetDrawArea(0, 0, kWidth, kHeight);
    kit::SetDrawBright(255, 255, 255);
    kit::DrawGraph(0, 0, capture, 1);
    EXPECT_EQ(CountNotOf(0xFF204060), 0);
}

// A 4x1 mask picture whose blue bytes are 0x00, 0x0F, 0xF0, 0xFF.
int FourByteMask(const TempFolder& folder) {
    const uint32_t pixels[4] = {0xFFFFFF00, 0xFF00000F, 0xFF1234F0, 0xFF0000FF};
    const std::string path = folder / "mask.png";
    EXPECT_TRUE(kit::WritePngFile(path, pixels, 4, 1));
    return kit::LoadMask(path.c_str());
}

// What DrawMask made of the four bytes at (x, 0): seen through drawing, a pixel is drawn where its byte is 0.
std::vector<bool> DrawnWhereMaskIsZero(int x) {
    kit::ClearDrawScreen();
    kit::DrawGraph(0, 0, MakeSolidImage(8, 1, kWhite), 1);
    std::vector<bool> drawn;
    for (int i = 0; i < 4; ++i) drawn.push_back(ScreenAt(x + i, 0) == kWhite);
    return drawn;
}

TEST_F(GraphicsTest, MaskScreenStartsClearAndMasksWhileInUse) {
    TempFolder folder;
    const int mask = FourByteMask(folder);
    ASSERT_NE(mask, -1);
    kit::CreateMaskScreen();
    EXPECT_EQ(PaintedBox(), (Box{0, 0, 640, 480}));
    ASSERT_EQ(kit::DrawMask(2, 0, mask, 2), 0);
    EXPECT_EQ(DrawnWhereMaskIsZero(2), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(ScreenAt(1, 0), kWhite);
    EXPECT_EQ(ScreenAt(6, 0), kWhite);
    kit::SetUseMaskScreenFlag(0);
    EXPECT_EQ(DrawnWhereMaskIsZero(2), (std::vector<bool>{true, true, true, true}));
    kit::SetUseMaskScreenFlag(1);
    kit::FillMaskScreen(1);
    EXPECT_EQ(PaintedBox(), Box{});
    kit::FillMaskScreen(0);
    EXPECT_EQ(PaintedBox(), (Box{0, 0, 640, 480}));
    // Without a mask screen nothing is masked, whatever the flag.
    kit::FillMaskScreen(1);
    kit::DeleteMaskScreen();
    kit::SetUseMaskScreenFlag(1);
    EXPECT_EQ(PaintedBox(), (Box{0, 0, 640, 480}));
}

TEST_F(GraphicsTest, MaskCombinesByAndOrCopy) {
    TempFolder folder;
    const int mask = FourByteMask(folder);  // bytes 00 0F F0 FF
    kit::CreateMaskScreen();
    // Start from bytes F0 F0 F0 F0 (copy a mask of F0 four times), then combine.
    const uint32_t f0[4] = {0xFF0000F0, 0xFF0000F0, 0xFF0000F0, 0xFF0000F0};
    ASSERT_TRUE(kit::WritePngFile(folder / "f0.png", f0, 4, 1));
    const int allF0 = kit::LoadMask((folder / "f0.png").c_str());
    const struct {
        int mode;
        std::vector<bool> drawn;  // where the combined byte is 0
    } cases[] = {
        {0, {true, true, false, false}},    // AND: 00 00 F0 F0
        {1, {false, false, false, false}},  // OR:  F0 FF F0 FF
        {2, {true, false, false, false}},   // copy
    };
    for (const auto& c : cases) {
        kit::FillMaskScreen(0);
        kit::DrawMask(0, 0, allF0, 2);
        ASSERT_EQ(kit::DrawMask(0, 0, mask, c.mode), 0);
        EXPECT_EQ(DrawnWhereMaskIsZero(0), c.drawn) << "mode " << c.mode;
    }
}

TEST_F(GraphicsTest, MaskClipsAndRefuses) {
    TempFolder folder;
    const int mask = FourByteMask(folder);
    // Without a mask screen, or with a bad handle or mode: -1 and nothing changes.
    EXPECT_EQ(kit::DrawMask(0, 0, mask, 1), -1);
    EXPECT_EQ(kit::FillMaskScreen(0), -1);
    kit::CreateMaskScreen();
    EXPECT_EQ(kit::DrawMask(0, 0, -1, 1), -1);
    EXPECT_EQ(kit::DrawMask(0, 0, 0, 1), -1);
    EXPECT_EQ(kit::DrawMask(0, 0, mask, 3), -1);
    EXPECT_EQ(kit::DrawMask(0, 0, MakeSolidImage(4, 1, 0xFFFFFFFF), 1), -1);
    EXPECT_EQ(PaintedBox(), (Box{0, 0, 640, 480}));
    // Cut at the screen's edges: the bytes that land on it are the ones at their place.
    ASSERT_EQ(kit::DrawMask(-2, 0, mask, 2), 0);     // F0 FF on x 0, 1
    ASSERT_EQ(kit::DrawMask(638, 479, mask, 2), 0);  // 00 0F on x 638, 639 of the last row
    EXPECT_EQ(kit::DrawMask(100000, -100000, mask, 2), 0);
    kit::ClearDrawScreen();
    kit::DrawGraph(0, 0, MakeSolidImage(kWidth, kHeight, kWhite), 1);
    EXPECT_EQ(CountNotOf(kWhite), 3);
    EXPECT_NE(ScreenAt(0, 0), kWhite);
    EXPECT_NE(ScreenAt(1, 0), kWhite);
    EXPECT_EQ(ScreenAt(638, 479), kWhite);
    EXPECT_NE(ScreenAt(639, 479), kWhite);
    // Freed masks are gone; freeing twice or -1 fails quietly.
    EXPECT_EQ(kit::DeleteMask(mask), 0);
    EXPECT_EQ(kit::DeleteMask(mask), -1);
    EXPECT_EQ(kit::DeleteMask(-1), -1);
    EXPECT_EQ(kit::DrawMask(0, 0, mask, 2), -1);
    EXPECT_EQ(kit::LoadMask((folder / "missing.png").c_str()), -1);
}

}  // namespace
}  // namespace graphics_test
