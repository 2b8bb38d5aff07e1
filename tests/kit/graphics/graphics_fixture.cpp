/*
 * Helpers the graphics tests share. They build images from explicit 0xAARRGGBB values by writing a
 * soft image's bytes and turning it into an image. They also read the back screen's pixels
 * directly to fill, sample, copy or summarise it. The screen helpers treat the back screen as
 * kWidth by kHeight pixels stored row by row, so pixel (x, y) is at index y * kWidth + x.
 */
#include "graphics_fixture.h"

#include <iomanip>

namespace graphics_test {

int MakeImage(int width, int height, const std::vector<uint32_t>& argb) {
    const int soft = kit::MakeSoftImage(width, height);
    EXPECT_NE(soft, -1);
    uint8_t* bytes = kit::GetImageAddressSoftImage(soft);
    // Each pixel goes in as four bytes, lowest first: 0xFF332211 is written as 0x11, 0x22, 0x33,
    // 0xFF, that is blue, green, red, alpha.
    for (size_t i = 0; i < argb.size(); ++i) {
        bytes[i * 4 + 0] = static_cast<uint8_t>(argb[i]);
        bytes[i * 4 + 1] = static_cast<uint8_t>(argb[i] >> 8);
        bytes[i * 4 + 2] = static_cast<uint8_t>(argb[i] >> 16);
        bytes[i * 4 + 3] = static_cast<uint8_t>(argb[i] >> 24);
    }
    const int image = kit::CreateGraphFromSoftImage(soft);
    // The image takes a copy of the bytes, so the soft image can be freed straight away.
    kit::DeleteSoftImage(soft);
    EXPECT_NE(image, -1);
    return image;
}

int MakeSolidImage(int width, int height, uint32_t argb) {
    return MakeImage(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
}

void FillScreen(uint32_t argb) {
    uint32_t* pixels = kit::MutableBackScreenPixels();
    std::fill(pixels, pixels + kWidth * kHeight, argb);
}

// There is no bounds check: x must lie in 0..kWidth-1 and y in 0..kHeight-1.
uint32_t ScreenAt(int x, int y) { return kit::BackScreenPixels()[y * kWidth + x]; }

std::vector<uint32_t> ScreenCopy() {
    const uint32_t* pixels = kit::BackScreenPixels();
    return std::vector<uint32_t>(pixels, pixels + kWidth * kHeight);
}

Box BoxNotOf(uint32_t argb) {
    // The box starts inverted so that the first differing pixel sets all four sides; a single odd
    // pixel at (3, 5) gives {3, 5, 4, 6}.
    Box box{kWidth, kHeight, 0, 0};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (ScreenAt(x, y) == argb) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    // right is still 0 only if no pixel differed; the zeroed Box is returned then, not the
    // inverted start.
    return box.right == 0 ? Box{} : box;
}

int CountNotOf(uint32_t argb) {
    const uint32_t* pixels = kit::BackScreenPixels();
    return static_cast<int>(std::count_if(pixels, pixels + kWidth * kHeight, [&](uint32_t p) { return p != argb; }));
}

}  // namespace graphics_test

std::ostream& operator<<(std::ostream& out, Argb pixel) {
    // The value is printed as eight upper-case hex digits, zero padded, and the stream is switched
    // back to decimal afterwards.
    return out << "0x" << std::hex << std::uppercase << std::setw(8) << std::setfill('0') << pixel.value << std::dec;
}
