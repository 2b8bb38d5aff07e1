// Every graphics test starts from a reset kit graphics state (no images, black screen, default drawing
// state) and leaves it reset. Images are made from pixels the test spells out; files a test writes go in a
// TempFolder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/graphics/graphics.h"
#include "tests/kit/system/temp_folder.h"

namespace graphics_test {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr uint32_t kBlack = 0xFF000000u;

// An image of the given 0xAARRGGBB pixels, made through a soft image.
int MakeImage(int width, int height, const std::vector<uint32_t>& argb);
// An image of one colour.
int MakeSolidImage(int width, int height, uint32_t argb);

void FillScreen(uint32_t argb);
uint32_t ScreenAt(int x, int y);
std::vector<uint32_t> ScreenCopy();
// Pixels that are not the given colour, as a bounding box: left, top, right, bottom (exclusive); all 0
// when every pixel has it.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Box&) const = default;
};
Box BoxNotOf(uint32_t argb);
int CountNotOf(uint32_t argb);

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { kit::ResetGraphics(); }
    void TearDown() override { kit::ResetGraphics(); }
};

}  // namespace graphics_test

// Prints pixels as 0xAARRGGBB in failure messages.
struct Argb {
    uint32_t value;
    bool operator==(const Argb&) const = default;
};
std::ostream& operator<<(std::ostream& out, Argb pixel);
