// Image file encoders: PNG through libpng, 24-bit BMP by hand.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

// PNG of 8-bit RGB (channels 3) or RGBA (channels 4) rows, top row first. zlib level 6, no
// interlacing and no ancillary chunks (no time, text or gamma), so the bytes depend on the pixels alone.
// Empty on failure.
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& pixels, int width, int height, int channels);

// Uncompressed 24-bit BMP (the 40-byte info header, bottom-up rows padded to four bytes, 2835 pixels per metre)
// of 8-bit RGB rows, top row first.
std::vector<uint8_t> EncodeBmp(const std::vector<uint8_t>& rgb, int width, int height);

}  // namespace assets
