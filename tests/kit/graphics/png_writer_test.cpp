// The PNG writer against the decoder: what is written reads back the same, alpha included.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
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

std::vector<uint32_t> Picture(int width, int height, uint32_t alpha) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = alpha | (static_cast<uint32_t>(i * 0x9E3779B1u) & 0xFFFFFF);
    return pixels;
}

TEST(PngWriter, RoundTripsThroughTheDecoder) {
    TempFolder folder;
    std::vector<uint32_t> translucent(17 * 5);
    for (size_t i = 0; i < translucent.size(); ++i) translucent[i] = static_cast<uint32_t>(i * 0x9E3779B1u);
    // An opaque picture is written by the smallest size without its alpha channel, and reads back opaque.
    for (const std::vector<uint32_t>& pixels : {translucent, Picture(17, 5, 0xFF000000)}) {
        for (kit::PngSize size : {kit::PngSize::kQuick, kit::PngSize::kSmallest}) {
            SCOPED_TRACE(testing::Message() << "alpha " << (pixels[0] >> 24) << ", size " << static_cast<int>(size));
            ASSERT_TRUE(kit::WritePngFile(folder / "odd.png", pixels.data(), 17, 5, size));
            const std::vector<uint8_t> bytes = ReadFile(folder / "odd.png");
            kit::DecodedImage image;
            ASSERT_TRUE(kit::DecodePng(bytes.data(), bytes.size(), &image));
            EXPECT_EQ(image.width, 17);
            EXPECT_EQ(image.height, 5);
            EXPECT_TRUE(image.argb == pixels);
        }
    }
}

TEST(PngWriter, TheSmallestSizeIsSmaller) {
    TempFolder folder;
    const std::vector<uint32_t> pixels = Picture(64, 64, 0xFF000000);
    ASSERT_TRUE(kit::WritePngFile(folder / "quick.png", pixels.data(), 64, 64, kit::PngSize::kQuick));
    ASSERT_TRUE(kit::WritePngFile(folder / "small.png", pixels.data(), 64, 64, kit::PngSize::kSmallest));
    EXPECT_LT(ReadFile(folder / "small.png").size(), ReadFile(folder / "quick.png").size());
}

TEST(PngWriter, RefusesWhatItCannotWrite) {
    TempFolder folder;
    const uint32_t pixel = 0xFF000000;
    for (kit::PngSize size : {kit::PngSize::kQuick, kit::PngSize::kSmallest}) {
        EXPECT_FALSE(kit::WritePngFile(folder / "no-folder/x.png", &pixel, 1, 1, size));
        EXPECT_FALSE(kit::WritePngFile(folder / "empty.png", &pixel, 0, 1, size));
        EXPECT_FALSE(kit::WritePngFile(folder / "null.png", nullptr, 1, 1, size));
    }
}

// A frame dump's folder is the user's: a link at a frame's name is never written through, and a pipe
// there is refused at once instead of waited on. A file of our own is written over.
TEST(PngWriter, WritesOverARegularFileOnly) {
    TempFolder folder;
    const uint32_t pixel = 0xFF000000;
    ASSERT_TRUE(kit::WritePngFile(folder / "again.png", &pixel, 1, 1));
    ASSERT_TRUE(kit::WritePngFile(folder / "again.png", &pixel, 1, 1));

    folder.Write("target.txt", "kept");
    folder.Link("link.png", folder / "target.txt");
    std::filesystem::create_hard_link(folder / "target.txt", folder / "other-name.png");
    ASSERT_FALSE(kit::WritePngFile(folder / "link.png", &pixel, 1, 1));
    ASSERT_FALSE(kit::WritePngFile(folder / "other-name.png", &pixel, 1, 1));
    const std::vector<uint8_t> kept = ReadFile(folder / "target.txt");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "kept");

    ASSERT_EQ(mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    EXPECT_FALSE(kit::WritePngFile(folder / "pipe.png", &pixel, 1, 1));
}

}  // namespace
}  // namespace graphics_test
