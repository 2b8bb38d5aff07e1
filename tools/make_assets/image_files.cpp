/*
 * Encodes pixel rows into PNG or BMP bytes held in memory. EncodePng drives libpng with a write
 * callback that appends to the output vector and a flush that does nothing. It uses setjmp for
 * libpng's error path. EncodeBmp writes the header and rows itself with PutLe16 and PutLe32. Both
 * check the buffer size against the dimensions first and return empty bytes when they disagree.
 */
#include "tools/make_assets/image_files.h"

#include <png.h>

#include <csetjmp>

#include "tools/make_assets/appended_bytes.h"

namespace assets {

namespace {

// libpng calls this for each piece of output; the io pointer is the vector given to
// png_set_write_fn.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes straight into the vector, so a flush has nothing to do.
void NoFlush(png_structp) {}

}  // namespace

std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& pixels, int width, int height, int channels) {
    std::vector<uint8_t> out;
    // The buffer must hold exactly width × height × channels bytes; e.g. 4×2 RGBA needs 32.
    if (width < 1 || height < 1 || (channels != 3 && channels != 4) ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels)) {
        return out;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return out;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    // libpng jumps back here on an error; the function returns a fresh empty vector because out
    // may already hold part of a stream.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendToVector, NoFlush);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    for (int y = 0; y < height; ++y) {
        // The rows go in top first, as PNG stores them; the const_cast only fits png_write_row's
        // non-const parameter type.
        png_write_row(png, const_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * stride));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> EncodeBmp(const std::vector<uint8_t>& rgb, int width, int height) {
    std::vector<uint8_t> out;
    if (width < 1 || height < 1 || rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        return out;
    }
    // Each row is rounded up to a multiple of four bytes; e.g. width 5 gives 15 bytes, padded to
    // 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    // E.g. 5×2 gives 32 pixel bytes and a file of 54 + 32 = 86 bytes.
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, 54 + imageBytes);  // file size
    PutLe32(out, 0);                // reserved
    PutLe32(out, 54);               // offset of the pixels
    PutLe32(out, 40);               // size of the info header
    PutLe32(out, static_cast<uint32_t>(width));
    PutLe32(out, static_cast<uint32_t>(height));  // positive: bottom-up
    PutLe16(out, 1);                // planes
    PutLe16(out, 24);               // bits per pixel
    PutLe32(out, 0);                // no compression
    PutLe32(out, imageBytes);
    PutLe32(out, 2835);             // 72 dpi
    PutLe32(out, 2835);
    PutLe32(out, 0);                // colours used
    PutLe32(out, 0);                // important colours
    // Because the height in the header is positive, the last input row is written first.
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
        for (int x = 0; x < width; ++x) {
            // BMP stores each pixel as blue, green, red.
            out.push_back(row[x * 3 + 2]);
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3 + 0]);
        }
        // Zero bytes fill the row up to rowBytes; e.g. a width of 5 adds one byte.
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

}  // namespace assets
