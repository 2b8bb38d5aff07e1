// JPEG pictures through libjpeg, read from memory.
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <csetjmp>
#include <memory>

#include "kit/graphics/image_decoder.h"

namespace kit {

namespace {

// The library's state and everything the decoding changes, made before setjmp and reached through one
// pointer, so an error that jumps back finds it intact.
struct JpegState {
    // Zero-initialised and on the heap through one pointer, so they outlive the jump back to
    // setjmp.
    jpeg_decompress_struct decompress{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump;
    std::vector<uint8_t> row;
    DecodedImage image;
};

// error_exit must not return to the library; it jumps back to the setjmp in DecodeJpeg through the
// client_data pointer.
[[noreturn]] void JumpOnError(j_common_ptr common) {
    auto* state = static_cast<JpegState*>(common->client_data);
    std::longjmp(state->jump, 1);
}

// Messages are dropped; warnings are still counted in num_warnings.
void IgnoreMessage(j_common_ptr) {}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage* out, int maxSide, uint64_t maxPixels) {
    if (data == nullptr || size < 3 || data[0] != 0xFF || data[1] != 0xD8) return false;
    const auto state = std::make_unique<JpegState>();
    jpeg_decompress_struct* decompress = &state->decompress;
    // The handlers go in before jpeg_create_decompress, so an error during creation also jumps
    // back.
    decompress->err = jpeg_std_error(&state->errors);
    state->errors.error_exit = JumpOnError;
    state->errors.output_message = IgnoreMessage;
    decompress->client_data = state.get();
    // Reached again with a non-zero value after an error; the library's memory is freed and the
    // file refused.
    if (setjmp(state->jump)) {
        jpeg_destroy_decompress(decompress);
        return false;
    }
    jpeg_create_decompress(decompress);
    jpeg_mem_src(decompress, data, static_cast<unsigned long>(size));
    jpeg_read_header(decompress, TRUE);
    const J_COLOR_SPACE space = decompress->jpeg_color_space;
    // Four-channel pictures are refused; only grey and colour spaces converted to RGB are read.
    if (space == JCS_CMYK || space == JCS_YCCK) {
        jpeg_destroy_decompress(decompress);
        return false;
    }
    // Multiplied in 64 bits, and only the pixel count sets tooManyPixels, not the side limit.
    const bool tooManyPixels = uint64_t{decompress->image_width} * decompress->image_height > maxPixels;
    if (decompress->image_width > static_cast<unsigned>(maxSide) ||
        decompress->image_height > static_cast<unsigned>(maxSide) || tooManyPixels) {
        out->tooManyPixels = tooManyPixels;
        jpeg_destroy_decompress(decompress);
        return false;
    }
    // Grey stays one channel and is copied into all three below.
    decompress->out_color_space = space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(decompress);
    const int components = decompress->output_components;
    const int width = static_cast<int>(decompress->output_width);
    const int height = static_cast<int>(decompress->output_height);
    // The output format is checked again once decompression has started.
    if ((components != 1 && components != 3) || width < 1 || height < 1) {
        jpeg_destroy_decompress(decompress);
        return false;
    }
    DecodedImage& image = state->image;
    image.width = width;
    image.height = height;
    image.argb.resize(static_cast<size_t>(width) * height);
    state->row.resize(static_cast<size_t>(width) * components);
    while (decompress->output_scanline < decompress->output_height) {
        // output_scanline is the index of the row about to be read.
        const int y = static_cast<int>(decompress->output_scanline);
        JSAMPROW row = state->row.data();
        // A read of no row means the data ran out, and the file is refused.
        if (jpeg_read_scanlines(decompress, &row, 1) != 1) {
            jpeg_destroy_decompress(decompress);
            return false;
        }
        uint32_t* dst = image.argb.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + x * components;
            const uint32_t r = p[0];
            const uint32_t g = components == 3 ? p[1] : p[0];
            const uint32_t b = components == 3 ? p[2] : p[0];
            dst[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    jpeg_finish_decompress(decompress);
    // The library pads damaged or missing data and only warns; such a picture is refused like any other
    // broken file.
    const bool damaged = state->errors.num_warnings != 0;
    jpeg_destroy_decompress(decompress);
    if (damaged) return false;
    *out = std::move(image);
    return true;
}

}  // namespace kit
