// The PNG writer against the decoder: what is written reads back the same, alpha included.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "graphics_fixture.h"
#include "kit/graphics/image_decoder.h"

namespace graphics_test {
namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(PngWriter, RoundTripsThroughTheDecoder) {
    TempFolder folder;
    std::vector<uint32_t> pixels(17 * 5);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 0x9E3779B1u);
    ASSERT_TRUE(kit::WritePngFile(folder / "odd.png", pixels.data(), 17, 5));
    const std::vector<uint8_t> bytes = ReadFile(folder / "odd.png");
    kit::DecodedImage image;
    ASSERT_TRUE(kit::DecodePng(bytes.data(), bytes.size(), &image));
    EXPECT_EQ(image.width, 17);
    EXPECT_EQ(image.height, 5);
    EXPECT_TRUE(image.argb == pixels);
}

TEST(PngWriter, RefusesWhatItCannotWrite) {
    TempFolder folder;
    const uint32_t pixel = 0xFF000000;
    EXPECT_FALSE(kit::WritePngFile(folder / "no-folder/x.png", &pixel, 1, 1));
    EXPECT_FALSE(kit::WritePngFile(folder / "empty.png", &pixel, 0, 1));
    EXPECT_FALSE(kit::WritePngFile(folder / "null.png", nullptr, 1, 1));
}

}  // namespace
}  // namespace graphics_test
