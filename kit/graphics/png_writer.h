// Writes 0xAARRGGBB pictures as PNG files (frame dumps, golden images in tests).
#pragma once

#include <cstdint>
#include <string>

namespace kit {

bool WritePngFile(const std::string& path, const uint32_t* pixels, int width, int height);

}  // namespace kit
