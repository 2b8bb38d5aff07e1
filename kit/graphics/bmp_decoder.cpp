// BMP pictures: uncompressed 1, 4, 8, 24 and 32 bits a pixel, rows bottom-up or top-down. The palette and
// every row are checked to lie inside the file before they are read.
#include <cstdlib>

#include "kit/graphics/image_decoder.h"

namespace kit {

namespace {

// The file header: the 'BM' signature, then the pixels' offset at byte 10; the next header starts
// with its own size at byte 14.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;  // 16-bit sizes, 3-byte palette entries
constexpr uint32_t kInfoHeaderSize = 40;  // and every later header, which starts the same way
constexpr uint32_t kUncompressed = 0;

// Little-endian reads; callers make sure every byte read lies inside the file.
uint32_t Read16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8); }

uint32_t Read32(const uint8_t* p) { return Read16(p) | (Read16(p + 2) << 16); }

// Both header kinds brought to one form; a core header leaves compression uncompressed and
// colorsUsed 0.
struct BmpLayout {
    int64_t width = 0;
    int64_t height = 0;  // negative: top-down rows
    uint32_t bitsPerPixel = 0;
    uint32_t planes = 0;
    uint32_t compression = kUncompressed;
    uint32_t colorsUsed = 0;
    uint32_t paletteEntrySize = 4;
};

// A core header has unsigned 16-bit sizes; any other header of at least 40 bytes is read as the
// info header, whose signed height may be negative.
bool ReadLayout(const uint8_t* data, size_t size, uint32_t headerSize, BmpLayout* layout) {
    const uint8_t* header = data + kFileHeaderSize;
    if (headerSize == kCoreHeaderSize) {
        layout->width = Read16(header + 4);
        layout->height = Read16(header + 6);
        layout->planes = Read16(header + 8);
        layout->bitsPerPixel = Read16(header + 10);
        layout->paletteEntrySize = 3;
        return true;
    }
    // Together with DecodeBmp's size check this makes all 40 bytes read below lie inside the file.
    if (headerSize < kInfoHeaderSize || headerSize > size - kFileHeaderSize) return false;
    layout->width = static_cast<int32_t>(Read32(header + 4));
    layout->height = static_cast<int32_t>(Read32(header + 8));
    layout->planes = Read16(header + 12);
    layout->bitsPerPixel = Read16(header + 14);
    layout->compression = Read32(header + 16);
    layout->colorsUsed = Read32(header + 32);
    return true;
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, DecodedImage* out, int maxSide, uint64_t maxPixels) {
    if (data == nullptr || size < kFileHeaderSize + kCoreHeaderSize || data[0] != 'B' || data[1] != 'M') {
        return false;
    }
    const uint32_t pixelOffset = Read32(data + 10);
    const uint32_t headerSize = Read32(data + 14);
    if (headerSize > size - kFileHeaderSize) return false;
    BmpLayout layout;
    if (!ReadLayout(data, size, headerSize, &layout)) return false;
    const uint32_t bits = layout.bitsPerPixel;
    if (layout.planes != 1 || layout.compression != kUncompressed) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    const int64_t width = layout.width;
    // Taken in 64 bits, so even the most negative 32-bit height has a magnitude.
    const int64_t height = std::llabs(layout.height);
    const bool topDown = layout.height < 0;
    // Side limits are refused without setting tooManyPixels; only the pixel count sets it.
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) return false;
    if (static_cast<uint64_t>(width * height) > maxPixels) {
        out->tooManyPixels = true;
        return false;
    }

    // The palette follows the headers.
    const uint8_t* palette = data + kFileHeaderSize + headerSize;
    uint32_t paletteCount = 0;
    if (bits <= 8) {
        // As many entries as the header says (all 2^bits when it says 0), but no more than lie between the
        // headers and the pixels; an index beyond them is an error.
        const uint32_t maxCount = 1u << bits;
        // An 8-bit picture that claims 0 or 300 colours gets 256.
        paletteCount = layout.colorsUsed == 0 || layout.colorsUsed > maxCount ? maxCount : layout.colorsUsed;
        const uint64_t paletteStart = kFileHeaderSize + static_cast<uint64_t>(headerSize);
        // A 40-byte header with pixels at 1078 leaves (1078 - 54) / 4 = 256 entries.
        const uint64_t room = pixelOffset > paletteStart ? (pixelOffset - paletteStart) / layout.paletteEntrySize : 0;
        if (room < paletteCount) paletteCount = static_cast<uint32_t>(room);
    }
    // Rows are padded to whole 4-byte words: 5 pixels at 24 bits give (120 + 31) / 32 * 4 = 16
    // bytes.
    const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    // Pixels must start after the headers and every padded row must end inside the file.
    if (pixelOffset < kFileHeaderSize + headerSize || pixelOffset > size ||
        stride * static_cast<uint64_t>(height) > size - pixelOffset) {
        return false;
    }

    DecodedImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.argb.resize(static_cast<size_t>(width * height));
    for (int64_t y = 0; y < height; ++y) {
        // Bottom-up files store the top row last.
        const int64_t fileRow = topDown ? y : height - 1 - y;
        const uint8_t* row = data + pixelOffset + static_cast<size_t>(fileRow) * stride;
        uint32_t* dst = image.argb.data() + static_cast<size_t>(y * width);
        for (int64_t x = 0; x < width; ++x) {
            const uint8_t* bgr;
            if (bits >= 24) {
                // A 32-bit pixel's fourth byte is ignored; every pixel comes out opaque.
                bgr = row + x * (bits / 8);
            } else {
                const uint64_t bitOffset = static_cast<uint64_t>(x) * bits;
                // The first pixel sits in a byte's highest bits: at 4 bits, x = 3 reads byte 1
                // with shift 0, the low nibble.
                const uint32_t shift = 8 - bits - static_cast<uint32_t>(bitOffset % 8);
                const uint32_t index = (row[bitOffset / 8] >> shift) & ((1u << bits) - 1);
                // One index past the usable palette refuses the whole file; out is still
                // untouched.
                if (index >= paletteCount) return false;
                bgr = palette + index * layout.paletteEntrySize;
            }
            // Entries and pixels are stored blue, green, red.
            dst[x] =
                0xFF000000u | (static_cast<uint32_t>(bgr[2]) << 16) | (static_cast<uint32_t>(bgr[1]) << 8) | bgr[0];
        }
    }
    *out = std::move(image);
    return true;
}

}  // namespace kit
