// PNG pictures through libpng, read from memory.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>

#include "kit/graphics/image_decoder.h"

namespace kit {

namespace {

// Everything the decoding changes lives behind one pointer made before setjmp, so an error that jumps
// back finds it intact and frees it normally.
struct PngSource {
    // The input bytes and the read position that ReadFromMemory advances.
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t offset = 0;
    DecodedImage image;
    // Decoded rows as four bytes a pixel; rows holds a pointer into it for each row.
    std::vector<uint8_t> bgra;
    std::vector<png_bytep> rows;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // The remaining count is taken as size - offset, which cannot wrap because offset never passes
    // size; a short file ends the decode through the error handler.
    if (length > source->size - source->offset) png_error(png, "read past the end");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

// Jumps back to the setjmp in DecodePng, which frees the libpng structures and returns false.
[[noreturn]] void JumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, DecodedImage* out, int maxSide, uint64_t maxPixels) {
    // Anything shorter than the 8-byte signature, or with a different one, is refused before
    // libpng is set up.
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    const auto source = std::make_unique<PngSource>();
    source->data = data;
    source->size = size;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // libpng itself rejects a width or height over maxSide while png_read_info runs.
    png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
    png_set_read_fn(png, source.get(), ReadFromMemory);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The product is taken in 64 bits; 8192 x 8192 gives 67108864. The flag is set before the jump
    // so the caller can tell this refusal apart.
    if (uint64_t{width} * height > maxPixels) {
        out->tooManyPixels = true;
        png_error(png, "more pixels than allowed");
    }
    const int colorType = png_get_color_type(png, info);
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, transparency to alpha
    png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // With the steps above, every colour type comes out as 8-bit B, G, R, A, four bytes a pixel.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Guards the buffer sizes below, which assume four bytes a pixel.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected row layout");

    source->bgra.resize(static_cast<size_t>(width) * height * 4);
    source->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) source->rows[y] = source->bgra.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, source->rows.data());
    png_destroy_read_struct(&png, &info, nullptr);

    DecodedImage& image = source->image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.argb.resize(static_cast<size_t>(width) * height);
    const uint8_t* p = source->bgra.data();
    for (uint32_t& pixel : image.argb) {
        // Bytes B, G, R, A become one 0xAARRGGBB word: 0x10 0x20 0x30 0xFF gives 0xFF302010.
        pixel = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
                (static_cast<uint32_t>(p[3]) << 24);
        p += 4;
    }
    *out = std::move(image);
    return true;
}

}  // namespace kit
