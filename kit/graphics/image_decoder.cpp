/*
 * Chooses a decoder by the file's first bytes, the 8-byte PNG signature, 0xFF 0xD8 for JPEG or
 * 'BM' for BMP, and gives false for anything else. LoadImageFile first reads the whole file, at
 * most kMaxImageFileBytes.
 */
#include "kit/graphics/image_decoder.h"

#include <cstring>

#include "kit/system/whole_file.h"

namespace kit {

namespace {

// The largest picture file read: an uncompressed 32-bit picture of the largest size, with room for its
// headers.
constexpr size_t kMaxImageFileBytes = static_cast<size_t>(kMaxImageSide) * kMaxImageSide * 4 + 65536;

}  // namespace

bool DecodeImage(const uint8_t* data, size_t size, DecodedImage* out, int maxSide, uint64_t maxPixels) {
    static constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data == nullptr) return false;
    // Each check first makes sure the signature's bytes exist.
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return DecodePng(data, size, out, maxSide, maxPixels);
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return DecodeJpeg(data, size, out, maxSide, maxPixels);
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size, out, maxSide, maxPixels);
    return false;
}

bool LoadImageFile(const char* path, DecodedImage* out, uint64_t maxPixels) {
    std::vector<uint8_t> bytes;
    // The cap is 8192 * 8192 * 4 + 65536 = 268,500,992 bytes.
    if (path == nullptr || !ReadWholeFile(path, &bytes, kMaxImageFileBytes)) return false;
    // The side limit is always kMaxImageSide here; only the pixel limit comes from the caller.
    return DecodeImage(bytes.data(), bytes.size(), out, kMaxImageSide, maxPixels);
}

}  // namespace kit
