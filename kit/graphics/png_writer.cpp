/*
 * Converts 0xAARRGGBB pixels into a packed RGB or RGBA byte buffer and writes it row by row
 * through libpng to a file from OpenOwnFileToWrite. PngOutput's destructor destroys the libpng
 * structures and closes the file on every return, including the return after a libpng error jumps
 * back to setjmp. The size option picks the zlib level and whether an all-opaque picture loses its
 * alpha channel. The file pointer is taken out of PngOutput before the last fclose, so that close
 * decides the result and the destructor does not close it again.
 */
#include "kit/graphics/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "kit/system/regular_file.h"

namespace kit {

namespace {

// Closes the file and frees the writer however the writing ends.
struct PngOutput {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngOutput() {
        png_destroy_write_struct(&png, &info);
        if (file != nullptr) std::fclose(file);
    }
};

}  // namespace

bool WritePngFile(const std::string& path, const uint32_t* pixels, int width, int height, PngSize size) {
    if (pixels == nullptr || width < 1 || height < 1) return false;
    // The product is taken in size_t so a large width times height does not overflow int.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const bool dropAlpha = size == PngSize::kSmallest &&
                           std::all_of(pixels, pixels + count, [](uint32_t p) { return p >> 24 == 0xFF; });
    const int channels = dropAlpha ? 3 : 4;
    // The writer takes bytes in R, G, B(, A) order whatever the machine's byte order.
    std::vector<uint8_t> bytes(count * static_cast<size_t>(channels));
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        uint8_t* out = &bytes[i * static_cast<size_t>(channels)];
        // Shifting the word, rather than copying its bytes, gives the same order on any byte
        // order.
        out[0] = static_cast<uint8_t>(p >> 16);
        out[1] = static_cast<uint8_t>(p >> 8);
        out[2] = static_cast<uint8_t>(p);
        if (channels == 4) out[3] = static_cast<uint8_t>(p >> 24);
    }

    PngOutput output;
    output.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (output.png == nullptr) return false;
    output.info = png_create_info_struct(output.png);
    std::string reason;
    output.file = OpenOwnFileToWrite(path.c_str(), &reason);
    if (output.info == nullptr || output.file == nullptr) return false;
    // A libpng error with no handler of its own returns here, and PngOutput then cleans up.
    if (setjmp(png_jmpbuf(output.png))) return false;
    png_init_io(output.png, output.file);
    png_set_compression_level(output.png, size == PngSize::kSmallest ? Z_BEST_COMPRESSION : Z_DEFAULT_COMPRESSION);
    png_set_IHDR(output.png, output.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(output.png, output.info);
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    for (int y = 0; y < height; ++y) png_write_row(output.png, &bytes[static_cast<size_t>(y) * rowBytes]);
    png_write_end(output.png, output.info);
    // A failing close, for instance a write that could not be flushed, makes the whole call fail.
    return std::fclose(std::exchange(output.file, nullptr)) == 0;
}

}  // namespace kit
