// Writes 0xAARRGGBB pictures as PNG files (frame dumps, golden images in tests).
#pragma once

#include <cstdint>
#include <string>

namespace kit {

enum class PngSize {
    kQuick,     // the usual compression, always with an alpha channel
    kSmallest,  // zlib's best level and no alpha channel where every pixel is opaque: for pictures kept in
                // the repository; several times slower
};

// The file reads back as the same pixels either way. False when the picture is empty or the file cannot
// be written; only a regular file with no other name is written over (see OpenOwnFileToWrite).
bool WritePngFile(const std::string& path, const uint32_t* pixels, int width, int height,
                  PngSize size = PngSize::kQuick);

}  // namespace kit
