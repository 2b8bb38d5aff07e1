/*
 * Round-trips varied inputs through PackArchiveData and DecodeArchiveData, checking the two header
 * size fields, a bound on growth, at least 4:1 packing on repetitive data, determinism, and the
 * choice of key byte. Inputs run from empty and one-byte data through random noise and a flat byte
 * histogram to synthetic pixels, sound and widely spaced repeats.
 */
#include "tools/pack/archive_compressor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/packed_data.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Unpack(const Bytes& packed) {
    // The first call, with no output buffer, asks for the unpacked size; a negative result is an
    // error, which the clamp turns into an empty vector so the comparison fails instead of
    // allocating.
    const int64_t size = DecodeArchiveData(packed.data(), packed.size(), nullptr, 0);
    EXPECT_GE(size, 0);
    Bytes out(static_cast<size_t>(std::max<int64_t>(size, 0)));
    EXPECT_EQ(DecodeArchiveData(packed.data(), packed.size(), out.data(), out.size()), size);
    return out;
}

struct Input {
    std::string name;
    Bytes data;
};

std::vector<Input> Inputs() {
    // Fixed seed, so the noise and the packed output repeat from run to run.
    std::mt19937 random(7);
    std::vector<Input> inputs;
    inputs.push_back({"empty", {}});
    inputs.push_back({"one byte", {42}});
    Bytes noise(50000);
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
    inputs.push_back({"noise", noise});
    Bytes everyValue;
    // Forty rounds, alternating ascending and descending, give every byte value exactly 40 times,
    // so no value is rarer than another.
    for (int round = 0; round < 40; ++round) {
        for (int v = 0; v < 256; ++v) everyValue.push_back(static_cast<uint8_t>(round % 2 ? 255 - v : v));
    }
    inputs.push_back({"every byte value equally often", everyValue});
    inputs.push_back({"one value", Bytes(100000, 0x5A)});
    // Pixels: bands of colour with a round sprite repeated, as an uncompressed image would hold them.
    Bytes pixels;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            const int dx = x % 20 - 10;
            const int dy = y % 20 - 10;
            // Sprites repeat every 20 pixels with radius under 7, so dx and dy stay within 6 in
            // magnitude and 200 + dx * dy stays within 164 to 236.
            const bool sprite = dx * dx + dy * dy < 49;
            const uint8_t value = sprite ? static_cast<uint8_t>(200 + dx * dy) : static_cast<uint8_t>(y / 8 * 16);
            pixels.insert(pixels.end(), {value, static_cast<uint8_t>(value / 2), static_cast<uint8_t>(x / 40), 0xFF});
        }
    }
    inputs.push_back({"pixels", pixels});
    // Sound: a 16-bit tone with a slow envelope.
    Bytes sound;
    for (int i = 0; i < 40000; ++i) {
        const int sample = static_cast<int>(((i % 100) - 50) * 300 * (1 + (i / 4000) % 4));
        sound.push_back(static_cast<uint8_t>(sample));
        sound.push_back(static_cast<uint8_t>(sample >> 8));
    }
    inputs.push_back({"sound", sound});
    // Long runs and matches far apart, across every distance width.
    Bytes far(noise.begin(), noise.begin() + 300);
    far.insert(far.end(), 70000, 0);
    far.insert(far.end(), noise.begin(), noise.begin() + 300);
    far.insert(far.end(), noise.begin() + 10, noise.begin() + 9000);
    inputs.push_back({"far matches", far});
    return inputs;
}

TEST(PackArchiveData, RoundTripsAndNeverGrowsBeyondEscapes) {
    for (const Input& input : Inputs()) {
        const Bytes packed = PackArchiveData(input.data);
        ASSERT_GE(packed.size(), kPackedHeadSize) << input.name;
        // The head stores the unpacked size first, then the packed size.
        EXPECT_EQ(LoadU32(packed.data()), input.data.size()) << input.name;
        EXPECT_EQ(LoadU32(packed.data() + 4), packed.size()) << input.name;
        EXPECT_EQ(Unpack(packed), input.data) << input.name;
        // At worst every byte is a literal and the rarest byte is escaped.
        EXPECT_LE(packed.size(), kPackedHeadSize + input.data.size() + input.data.size() / 256 + 1) << input.name;
    }
}

TEST(PackArchiveData, PacksRepeatsAndIsDeterministic) {
    for (const Input& input : Inputs()) {
        if (input.name != "pixels" && input.name != "sound" && input.name != "one value") continue;
        const Bytes packed = PackArchiveData(input.data);
        EXPECT_LT(packed.size() * 4, input.data.size()) << input.name;
        EXPECT_EQ(PackArchiveData(input.data), packed) << input.name;
    }
    // The key code is the rarest byte value: here 0x00, which does not occur.
    Bytes data(1000);
    // Values cycle through 1 to 255, so 0 never occurs.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(1 + i % 255);
    // Byte 8 comes right after the two 32-bit size fields.
    EXPECT_EQ(PackArchiveData(data)[8], 0x00);
}

}  // namespace
