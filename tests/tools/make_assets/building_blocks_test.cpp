// The generator's building blocks where a fault would be silent: file layouts, rounding, tiling noise,
// seeds and the lettering's measure.
#include <gtest/gtest.h>

#include <vector>

#include "tools/make_assets/canvas.h"
#include "tools/make_assets/image_files.h"
#include "tools/make_assets/noise.h"
#include "tools/make_assets/sound_files.h"
#include "tools/make_assets/stroke_font.h"

namespace assets {
namespace {

TEST(BuildingBlocks, BmpRowsArePaddedToFourBytesAndStoredBottomUp) {
    // 2 x 2: top row red, green; bottom row blue, white.
    const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    const std::vector<uint8_t> bmp = EncodeBmp(rgb, 2, 2);
    // Each row is 2 * 3 = 6 bytes, padded to 8, so 54 header bytes + 2 * 8 = 70, the file size
    // checked below.
    ASSERT_EQ(bmp.size(), 54u + 2 * 8);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(bmp[2], 70);   // file size
    EXPECT_EQ(bmp[10], 54);  // pixel offset
    EXPECT_EQ(bmp[28], 24);  // bits per pixel
    const std::vector<uint8_t> rows(bmp.begin() + 54, bmp.end());
    const std::vector<uint8_t> expected = {255, 0, 0, 255, 255, 255, 0, 0,   // bottom row first, as BGR
                                           0, 0, 255, 0, 255, 0, 0, 0};
    EXPECT_EQ(rows, expected);
    // A 3 x 2 image needs 18 bytes but only 12 are given, so nothing is written.
    EXPECT_TRUE(EncodeBmp(rgb, 3, 2).empty());  // wrong pixel count
}

TEST(BuildingBlocks, WavHasThePlainHeaderAndRoundedClampedSamples) {
    Pcm pcm;
    // Samples are scaled by 32767, rounded, then clamped. 2.0 gives 65534, clamped to 32767. -2.0
    // gives -65534, clamped to -32768, while -1.0 stays at -32767. 0.5 / 32767 scales to 0.5 and
    // rounds up to 1.
    pcm.samples = {0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 0.5f / 32767.0f};
    const std::vector<uint8_t> wav = EncodeWav(pcm);
    // Six 16-bit samples make 12 bytes after the 44-byte header, so the RIFF size is 56 - 8 = 48.
    ASSERT_EQ(wav.size(), 44u + 12);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(wav[4], 48);   // size after the first 8 bytes
    EXPECT_EQ(wav[20], 1);   // PCM
    EXPECT_EQ(wav[22], 1);   // mono
    EXPECT_EQ(wav[24] | (wav[25] << 8), 44100);
    EXPECT_EQ(wav[34], 16);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    // Reads sample i as a little-endian 16-bit value after the header.
    auto sample = [&](int i) { return static_cast<int16_t>(wav[44 + 2 * i] | (wav[45 + 2 * i] << 8)); };
    EXPECT_EQ(sample(0), 0);
    EXPECT_EQ(sample(1), 32767);
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 32767);
    EXPECT_EQ(sample(4), -32768);
    EXPECT_EQ(sample(5), 1);
}

TEST(BuildingBlocks, EncodersRefuseWhatTheyCannotWrite) {
    // 11 bytes cannot fill 2 x 2 x 3 = 12. The next call's 8 bytes match 1 x 4 x 2, so its refusal
    // comes from those arguments, not from the byte count.
    EXPECT_TRUE(EncodePng(std::vector<uint8_t>(11), 2, 2, 3).empty());
    EXPECT_TRUE(EncodePng(std::vector<uint8_t>(8), 1, 4, 2).empty());
    Pcm three;
    three.channels = 3;
    three.samples.assign(300, 0.0f);
    EXPECT_TRUE(EncodeMp3(three, 128).empty());
}

TEST(BuildingBlocks, TranslucentPixelsComeOutWithStraightAlpha) {
    Canvas canvas(2, 1);
    canvas.Put(0, 0, Colour{1.0f, 0.5f, 0.0f, 0.5f}, Blend::Over);
    canvas.Put(1, 0, Colour{1.0f, 1.0f, 1.0f, 0.0f}, Blend::Over);
    const std::vector<uint8_t> rgba = canvas.ToRgba8();
    // Straight alpha leaves the colour unscaled: 0.5 * 255 = 127.5 rounds to 128 for both green
    // and alpha, and red stays 255. The fully transparent pixel comes out as all zeros.
    EXPECT_EQ(rgba, (std::vector<uint8_t>{255, 128, 0, 128, 0, 0, 0, 0}));
    EXPECT_EQ(ToByte(0.5f / 255.0f), 1);  // half rounds up
    // Values out of range clamp to 0 and 255.
    EXPECT_EQ(ToByte(1.5f), 255);
    EXPECT_EQ(ToByte(-0.1f), 0);
}

TEST(BuildingBlocks, SeedsComeFromNamesAndNoiseTilesOverItsPeriod) {
    EXPECT_EQ(NameSeed(""), 0xCBF29CE484222325ull);
    EXPECT_EQ(NameSeed("a"), 0xAF63DC4C8601EC8Cull);
    // The same name gives the same seed, and so the same sequence.
    Rng a(NameSeed("back.png"));
    Rng b(NameSeed("back.png"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.Next(), b.Next());

    // With these arguments the noise repeats every 8 along x, for single lookups and four-octave
    // fractal sums alike.
    const ValueNoise noise(7, 8, 0);
    for (const double x : {0.0, 0.3, 2.75, 7.9}) {
        for (const double y : {0.0, 1.6, 5.2}) {
            EXPECT_NEAR(noise.At(x, y), noise.At(x + 8.0, y), 1e-12);
            EXPECT_NEAR(noise.Fractal(x, y, 4), noise.Fractal(x + 8.0, y, 4), 1e-12);
            EXPECT_NE(noise.At(x, y), noise.At(x, y + 8.0));  // y does not wrap
        }
    }
}

TEST(BuildingBlocks, LetteringAdvancesByFixedCellsAndCountsAnyForeignCharacterAsOne) {
    TextStyle style;
    style.unit = 3.0f;
    EXPECT_FLOAT_EQ(TextWidth("AB", style), (6.0f + 4.0f) * 3.0f);
    EXPECT_FLOAT_EQ(TextWidth("", style), 0.0f);
    // A multi-byte character counts as one cell, the same as the one-byte '?'.
    EXPECT_FLOAT_EQ(TextWidth("\xE7\x94\xBB.", style), TextWidth("?.", style));
    EXPECT_FALSE(TextSegments("\xE7\x94\xBB", {0, 0}, style).empty());  // shown as a box
    // A space draws no stroke.
    EXPECT_TRUE(TextSegments(" ", {0, 0}, style).empty());
    // Every stroke of a glyph stays on its 4 x 6 grid.
    for (const char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-./:?_>")) {
        for (const Segment& s : TextSegments(std::string(1, c), {0, 0}, style)) {
            for (const Point p : {s.a, s.b}) {
                EXPECT_GE(p.x, 0.0f) << c;
                // The 4 x 6 grid at unit 3 spans 12 x 18.
                EXPECT_LE(p.x, 12.0f) << c;
                EXPECT_GE(p.y, 0.0f) << c;
                EXPECT_LE(p.y, 18.0f) << c;
            }
        }
    }
}

}  // namespace
}  // namespace assets
