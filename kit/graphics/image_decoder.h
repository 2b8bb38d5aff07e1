// Decodes PNG, JPEG and BMP files held in memory into 0xAARRGGBB pixels, row by row from the top left.
// Files are untrusted: every read is bounded, pictures with a side beyond the limit or more pixels than the
// caller allows are refused (from the header, before any pixel is decoded), and any error gives false,
// never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

constexpr int kMaxImageSide = 8192;
constexpr uint64_t kAnyPixelCount = UINT64_MAX;

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    bool tooManyPixels = false;  // refused for having more pixels than the caller allows
};

// Picks the decoder by the file's first bytes.
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage* out, int maxSide = kMaxImageSide,
                 uint64_t maxPixels = kAnyPixelCount);

bool DecodePng(const uint8_t* data, size_t size, DecodedImage* out, int maxSide = kMaxImageSide,
               uint64_t maxPixels = kAnyPixelCount);
bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage* out, int maxSide = kMaxImageSide,
                uint64_t maxPixels = kAnyPixelCount);
bool DecodeBmp(const uint8_t* data, size_t size, DecodedImage* out, int maxSide = kMaxImageSide,
               uint64_t maxPixels = kAnyPixelCount);

// Reads a picture file whole through the file-operation table and decodes it.
bool LoadImageFile(const char* path, DecodedImage* out, uint64_t maxPixels = kAnyPixelCount);

}  // namespace kit
