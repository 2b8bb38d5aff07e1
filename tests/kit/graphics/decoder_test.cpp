// Rule 15: the PNG, JPEG and BMP decoders on pictures made here, and on broken and oversized files.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "graphics_fixture.h"
#include "kit/graphics/image_decoder.h"

namespace graphics_test {
namespace {

using Bytes = std::vector<uint8_t>;

// ---- PNG files made with libpng ----

struct PngSpec {
    int width = 0, height = 0, colorType = 0, bitDepth = 0;
    bool interlaced = false;
    std::vector<png_color> palette;
    // Alpha values for the first palette entries. Entries past the list stay opaque, as in the PNG
    // standard.
    Bytes paletteAlpha;          // tRNS for palette images
    png_color_16 transparent{};  // tRNS for grey or RGB images
    // Only when set is `transparent` written as a key colour.
    bool hasTransparent = false;
    // Writes a gAMA of 1.0, which the decoder is expected to leave without effect on samples.
    bool gamma = false;
};

// Leaves the palette, transparency and gamma off. Cases set those fields afterwards.
PngSpec Spec(int width, int height, int colorType, int bitDepth, bool interlaced = false) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colorType = colorType;
    spec.bitDepth = bitDepth;
    spec.interlaced = interlaced;
    return spec;
}

// The libpng write callback. The I/O pointer is the Bytes vector given to png_set_write_fn, and
// each block is appended to it.
void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void NoFlush(png_structp) {}

// Rows of raw sample bytes in the PNG's own layout.
Bytes WritePng(const PngSpec& spec, const std::vector<Bytes>& rows) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on a write error. The returned empty vector then fails to decode, and
    // the test reports the failure too.
    if (setjmp(png_jmpbuf(png))) {
        ADD_FAILURE() << "libpng could not write the test picture";
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendToBytes, NoFlush);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Only palette cases carry a PLTE chunk.
    if (!spec.palette.empty()) png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
    if (!spec.paletteAlpha.empty()) {
        png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()), nullptr);
    }
    // A key colour for grey or RGB images. Pixels equal to it are expected to decode with alpha 0.
    if (spec.hasTransparent) png_set_tRNS(png, info, nullptr, 0, &spec.transparent);
    if (spec.gamma) png_set_gAMA(png, info, 1.0);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    // png_write_image takes non-const row pointers, hence the cast.
    for (const Bytes& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
    // Each row must already hold width samples packed at the spec's bit depth. png_write_image
    // also handles the Adam7 passes for interlaced specs.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Checks the decoder's success against expectOk and returns whatever it filled in, so callers can
// inspect width, height and pixels.
kit::DecodedImage Decode(const Bytes& file, bool expectOk = true) {
    kit::DecodedImage image;
    EXPECT_EQ(kit::DecodeImage(file.data(), file.size(), &image), expectOk);
    return image;
}

TEST(PngDecoder, EveryColourLayout) {
    struct Case {
        const char* what;
        PngSpec spec;
        std::vector<Bytes> rows;
        std::vector<uint32_t> expected;
    };
    PngSpec palette = Spec(3, 1, PNG_COLOR_TYPE_PALETTE, 8);
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // Entry 0 is expected as 0x00FF0000, with its colour kept beside alpha 0.
    palette.paletteAlpha = {0, 128};  // entry 2 stays opaque
    PngSpec palette2 = Spec(4, 1, PNG_COLOR_TYPE_PALETTE, 2);
    // With 2 bits, the byte 0b00011011 holds indices 0, 1, 2 and 3, most significant pair first.
    palette2.palette = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    PngSpec greyKey = Spec(2, 1, PNG_COLOR_TYPE_GRAY, 8);
    greyKey.hasTransparent = true;
    greyKey.transparent.gray = 7;
    PngSpec rgbKey = Spec(2, 1, PNG_COLOR_TYPE_RGB, 8);
    rgbKey.hasTransparent = true;
    rgbKey.transparent.red = 1;
    rgbKey.transparent.green = 2;
    rgbKey.transparent.blue = 3;
    PngSpec gamma = Spec(1, 1, PNG_COLOR_TYPE_RGB, 8);
    gamma.gamma = true;
    const Case cases[] = {
        {"rgba 8", Spec(2, 1, PNG_COLOR_TYPE_RGBA, 8), {{1, 2, 3, 4, 250, 251, 252, 253}}, {0x04010203, 0xFDFAFBFC}},
        {"rgb 8", Spec(2, 1, PNG_COLOR_TYPE_RGB, 8), {{1, 2, 3, 4, 5, 6}}, {0xFF010203, 0xFF040506}},
        {"palette with transparency", palette, {{0, 1, 2}}, {0x00FF0000, 0x8000FF00, 0xFF0000FF}},
        {"palette 2 bits", palette2, {{0b00011011}}, {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C}},
        {"grey 8", Spec(2, 1, PNG_COLOR_TYPE_GRAY, 8), {{0x00, 0x9A}}, {0xFF000000, 0xFF9A9A9A}},
        {"grey 1 bit", Spec(3, 1, PNG_COLOR_TYPE_GRAY, 1), {{0b10100000}}, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
        {"grey 4 bits", Spec(2, 1, PNG_COLOR_TYPE_GRAY, 4), {{0x1F}}, {0xFF111111, 0xFFFFFFFF}},
        {"grey with alpha", Spec(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8), {{0x40, 0x80}}, {0x80404040}},
        {"grey colour key", greyKey, {{7, 8}}, {0x00070707, 0xFF080808}},
        {"rgb colour key", rgbKey, {{1, 2, 3, 1, 2, 4}}, {0x00010203, 0xFF010204}},
        {"rgba 16",
         Spec(1, 1, PNG_COLOR_TYPE_RGBA, 16),
         {{0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x12, 0x34}},
         {0x12FF8000}},
        {"grey 16", Spec(1, 1, PNG_COLOR_TYPE_GRAY, 16), {{0xAB, 0xCD}}, {0xFFABABAB}},
        {"gamma ignored", gamma, {{10, 20, 30}}, {0xFF0A141E}},
    };
    // Worked expectations: 4-bit grey 0x1F gives 1 * 17 = 0x11 and 15 * 17 = 0xFF. 16-bit samples
    // keep their high byte, so RGBA FFFF 8000 0000 1234 becomes 0x12FF8000. Grey and key matches
    // become alpha 0, other pixels opaque.
    for (const Case& c : cases) {
        const kit::DecodedImage image = Decode(WritePng(c.spec, c.rows));
        EXPECT_EQ(image.width, c.spec.width) << c.what;
        EXPECT_EQ(image.height, c.spec.height) << c.what;
        EXPECT_EQ(image.argb, c.expected) << c.what;
    }
}

TEST(PngDecoder, Interlaced) {
    // 13 x 11 is not a multiple of 8, so the Adam7 passes end in partial blocks.
    PngSpec spec = Spec(13, 11, PNG_COLOR_TYPE_RGB, 8, true);
    std::vector<Bytes> rows;
    std::vector<uint32_t> expected;
    for (int y = 0; y < 11; ++y) {
        Bytes row;
        for (int x = 0; x < 13; ++x) {
            // x * 19 and y * 23 stay below 256 for these sizes, so every sample fits a byte
            // without wrapping.
            row.insert(row.end(), {uint8_t(x * 19), uint8_t(y * 23), uint8_t(x ^ y)});
            expected.push_back(0xFF000000u | uint32_t(x * 19) << 16 | uint32_t(y * 23) << 8 | uint32_t(x ^ y));
        }
        rows.push_back(row);
    }
    EXPECT_EQ(Decode(WritePng(spec, rows)).argb, expected);
}

// ---- JPEG files made with libjpeg ----

Bytes WriteJpeg(int width, int height, int components, J_COLOR_SPACE space,
                const std::function<uint8_t(int, int, int)>& sample) {
    // Compresses into a buffer that libjpeg allocates through jpeg_mem_dest. It is copied out,
    // then freed with free after jpeg_destroy_compress. sample(x, y, component) gives each byte.
    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = width;
    compress.image_height = height;
    compress.input_components = components;
    compress.in_color_space = space;
    jpeg_set_defaults(&compress);
    // Quality 100 keeps decoded samples close enough for the small tolerances below. JPEG stays
    // lossy even so.
    jpeg_set_quality(&compress, 100, TRUE);
    jpeg_start_compress(&compress, TRUE);
    Bytes row(static_cast<size_t>(width) * components);
    while (compress.next_scanline < compress.image_height) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < components; ++c) row[x * components + c] = sample(x, compress.next_scanline, c);
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&compress, &pointer, 1);
    }
    jpeg_finish_compress(&compress);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&compress);
    free(buffer);
    return out;
}

TEST(JpegDecoder, ColourAndGreyAreOpaqueAndClose) {
    const Bytes colour = WriteJpeg(16, 8, 3, JCS_RGB, [](int x, int, int c) {
        return uint8_t(c == 0 ? 200 : c == 1 ? 100 + x : 30);
    });
    const kit::DecodedImage image = Decode(colour);
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 8);
    for (int x = 0; x < 16; ++x) {
        // Row 3 is checked: red 200, green 100 + x, blue 30, each within 3, and alpha always 0xFF.
        const uint32_t p = image.argb[3 * 16 + x];
        EXPECT_EQ(p >> 24, 0xFFu);
        EXPECT_NEAR(int(p >> 16 & 0xFF), 200, 3);
        EXPECT_NEAR(int(p >> 8 & 0xFF), 100 + x, 3);
        EXPECT_NEAR(int(p & 0xFF), 30, 3);
    }
    const kit::DecodedImage grey =
        Decode(WriteJpeg(8, 8, 1, JCS_GRAYSCALE, [](int, int y, int) { return uint8_t(y * 30); }));
    ASSERT_EQ(grey.argb.size(), 64u);
    // Row 5 of y * 30 is 150. Grey must come back with equal red, green and blue.
    const uint32_t p = grey.argb[5 * 8 + 2];
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int(p & 0xFF), 150, 2);
    EXPECT_EQ(p >> 16 & 0xFF, p & 0xFF);
    EXPECT_EQ(p >> 8 & 0xFF, p & 0xFF);
}

TEST(JpegDecoder, CmykIsRefused) {
    // Four components written as CMYK, which the decoder must refuse.
    const Bytes cmyk = WriteJpeg(8, 8, 4, JCS_CMYK, [](int, int, int) { return uint8_t(77); });
    Decode(cmyk, false);
}

// ---- BMP files ----

void Put16(Bytes& b, size_t at, uint32_t v) {
    // Little-endian, as BMP headers store their fields.
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// A BMP with an info header (40 bytes) or a core header (12 bytes), the palette given as B, G, R entries
// and the pixel rows given top row first, each already in the file's packing (padding added here).
Bytes WriteBmp(int width, int height, int bits, bool topDown, const std::vector<std::array<uint8_t, 3>>& palette,
               std::vector<Bytes> rowsTopFirst, bool coreHeader = false) {
    // A core header is 12 bytes with 3-byte palette entries. An info header is 40 bytes with
    // 4-byte entries, whose fourth byte stays zero.
    const uint32_t headerSize = coreHeader ? 12 : 40;
    const uint32_t entrySize = coreHeader ? 3 : 4;
    // Rows are padded to whole 32-bit words. Width 3 at 1 bit gives (3 + 31) / 32 * 4 = 4 bytes,
    // and width 2 at 24 bits gives (48 + 31) / 32 * 4 = 8.
    const uint32_t stride = (width * bits + 31) / 32 * 4;
    // File header of 14 bytes, then the info header, then the palette, then the pixels.
    const uint32_t offset = 14 + headerSize + uint32_t(palette.size()) * entrySize;
    Bytes b(offset + stride * height, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 10, offset);
    Put32(b, 14, headerSize);
    if (coreHeader) {
        // The core header holds 16-bit width, height, planes and bits with no sign. So it cannot
        // mark top-down rows, and callers skip that combination.
        Put16(b, 18, width);
        Put16(b, 20, height);
        Put16(b, 22, 1);
        Put16(b, 24, bits);
    } else {
        Put32(b, 18, width);
        // A negative height marks rows stored top row first. Compression at offset 30 stays 0 from
        // the zero fill.
        Put32(b, 22, topDown ? uint32_t(-height) : uint32_t(height));
        Put16(b, 26, 1);
        Put16(b, 28, bits);
        Put32(b, 46, uint32_t(palette.size()));
    }
    for (size_t i = 0; i < palette.size(); ++i) {
        std::memcpy(&b[14 + headerSize + i * entrySize], palette[i].data(), 3);
    }
    // Bottom-up files store the bottom row first.
    if (!topDown) std::reverse(rowsTopFirst.begin(), rowsTopFirst.end());
    for (int y = 0; y < height; ++y)
        std::memcpy(&b[offset + y * stride], rowsTopFirst[y].data(), rowsTopFirst[y].size());
    return b;
}

TEST(BmpDecoder, EveryDepthBothRowOrders) {
    // Entries are B, G, R, so {3, 2, 1} decodes to 0xFF010203, as listed in fromPalette.
    const std::vector<std::array<uint8_t, 3>> palette = {{3, 2, 1}, {6, 5, 4}, {9, 8, 7}, {12, 11, 10}};
    const std::vector<uint32_t> fromPalette = {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C};
    struct Case {
        const char* what;
        int width, bits;
        std::vector<std::array<uint8_t, 3>> palette;
        Bytes row0, row1;
        std::vector<uint32_t> expected;  // row 0 then row 1
        bool core = false;
    };
    // 1 bit with entries {palette[0], palette[3]}: 0b101 reads as indices 1, 0, 1. 4 bits take the
    // high nibble first, so 0x12, 0x30 gives 1, 2, 3. 24-bit bytes are B, G, R, so {1, 2, 3} gives
    // 0xFF030201.
    const Case cases[] = {
        {"1 bit",
         3,
         1,
         {palette[0], palette[3]},
         {0b10100000},
         {0b01000000},
         {0xFF0A0B0C, 0xFF010203, 0xFF0A0B0C, 0xFF010203, 0xFF0A0B0C, 0xFF010203}},
        {"4 bits",
         3,
         4,
         palette,
         {0x12, 0x30},
         {0x01, 0x20},
         {fromPalette[1], fromPalette[2], fromPalette[3], fromPalette[0], fromPalette[1], fromPalette[2]}},
        {"8 bits", 2, 8, palette, {3, 0}, {1, 2}, {fromPalette[3], fromPalette[0], fromPalette[1], fromPalette[2]}},
        {"8 bits core header",
         2,
         8,
         palette,
         {3, 0},
         {1, 2},
         {fromPalette[3], fromPalette[0], fromPalette[1], fromPalette[2]},
         true},
        {"24 bits",
         2,
         24,
         {},
         {1, 2, 3, 4, 5, 6},
         {7, 8, 9, 10, 11, 12},
         {0xFF030201, 0xFF060504, 0xFF090807, 0xFF0C0B0A}},
        {"32 bits, fourth byte ignored", 1, 32, {}, {1, 2, 3, 0}, {4, 5, 6, 77}, {0xFF030201, 0xFF060504}},
    };
    for (const Case& c : cases) {
        for (bool topDown : {false, true}) {
            // A core header has no signed height, so there is no top-down form to test.
            if (c.core && topDown) continue;
            const kit::DecodedImage image =
                Decode(WriteBmp(c.width, 2, c.bits, topDown, c.palette, {c.row0, c.row1}, c.core));
            EXPECT_EQ(image.width, c.width) << c.what;
            EXPECT_EQ(image.height, 2) << c.what;
            EXPECT_EQ(image.argb, c.expected) << c.what << (topDown ? " top-down" : " bottom-up");
        }
    }
}

// ---- Broken, hostile and oversized files ----

TEST(Decoders, BrokenFilesAreRefused) {
    PngSpec rgb = Spec(8, 8, PNG_COLOR_TYPE_RGB, 8);
    const Bytes png = WritePng(rgb, std::vector<Bytes>(8, Bytes(24, 0x55)));
    const Bytes jpeg = WriteJpeg(16, 16, 3, JCS_RGB, [](int x, int y, int c) { return uint8_t(x * y + c); });
    const Bytes bmp = WriteBmp(4, 4, 24, false, {}, std::vector<Bytes>(4, Bytes(12, 9)));
    // The intact files must decode first, so the refusals below come from the damage alone.
    ASSERT_EQ(Decode(png).width, 8);
    ASSERT_EQ(Decode(jpeg).width, 16);
    ASSERT_EQ(Decode(bmp).width, 4);
    // Cut short at many places.
    for (const Bytes* file : {&png, &bmp}) {
        // (A PNG's last 12 bytes close the file and come after the pixels: not needed.)
        const size_t needed = file == &png ? file->size() - 12 : file->size();
        // Every seventh length from 0 up, each cut missing pixel data the picture needs.
        for (size_t keep = 0; keep < needed; keep += 7) {
            Bytes cut(file->begin(), file->begin() + keep);
            kit::DecodedImage image;
            EXPECT_FALSE(kit::DecodeImage(cut.data(), cut.size(), &image)) << keep << " of " << file->size();
        }
    }
    // A JPEG cut anywhere is refused too: the library would fill in the missing part.
    for (size_t keep = 0; keep + 2 < jpeg.size(); keep += 3) {
        Bytes cut(jpeg.begin(), jpeg.begin() + keep);
        kit::DecodedImage image;
        EXPECT_FALSE(kit::DecodeImage(cut.data(), cut.size(), &image)) << keep << " of " << jpeg.size();
    }
    // A damaged PNG chunk checksum.
    Bytes badCrc = png;
    // The 8-byte signature and the 25-byte IHDR chunk end at 33. +10 lands inside the next chunk's
    // data without repairing its CRC.
    badCrc[33 + 10] ^= 0xFF;  // inside the first chunk after the header
    Decode(badCrc, false);
    // BMP lies: pixel data offset past the end, a palette index beyond the palette, compression, planes.
    Bytes badOffset = bmp;
    // A pixel data offset far beyond the file's end.
    Put32(badOffset, 10, 0xFFFFFFF0u);
    Decode(badOffset, false);
    // An 8-bit picture with one palette entry that uses index 1.
    Bytes badIndex = WriteBmp(2, 1, 8, false, {{1, 2, 3}}, {{0, 1}});
    Decode(badIndex, false);
    Bytes compressed = bmp;
    // Offset 30 is the compression field, made non-zero.
    Put32(compressed, 30, 1);
    Decode(compressed, false);
    Bytes planes = bmp;
    // Offset 26 is the planes count, made 2 instead of 1.
    Put16(planes, 26, 2);
    Decode(planes, false);
    Bytes badHeaderSize = bmp;
    Put32(badHeaderSize, 14, 0x7FFFFFFF);
    Decode(badHeaderSize, false);
    // 16 bits per pixel is outside the depths accepted above. The row is (2 * 16 + 31) / 32 * 4 =
    // 4 bytes.
    Bytes sixteenBits = WriteBmp(2, 1, 16, false, {}, {{0, 0, 0, 0}});
    Decode(sixteenBits, false);
    // Nothing recognisable.
    Decode(Bytes{'G', 'I', 'F', '8', '9', 'a'}, false);
    Decode(Bytes{}, false);
}

TEST(Decoders, SidesBeyondTheLimitAreRefused) {
    // PNG: one row of 8193 grey pixels (small once compressed), and 8192 accepted.
    PngSpec wide = Spec(8193, 1, PNG_COLOR_TYPE_GRAY, 8);
    // The default side limit lets 8192 through and refuses 8193.
    Decode(WritePng(wide, {Bytes(8193, 0)}), false);
    PngSpec limit = Spec(8192, 1, PNG_COLOR_TYPE_GRAY, 8);
    EXPECT_EQ(Decode(WritePng(limit, {Bytes(8192, 0)})).width, 8192);
    // JPEG 1 x 8193, and 8192 accepted either way.
    const auto black = [](int, int, int) { return uint8_t(0); };
    // The limit applies to height as well as width.
    Decode(WriteJpeg(1, 8193, 1, JCS_GRAYSCALE, black), false);
    EXPECT_EQ(Decode(WriteJpeg(1, 8192, 1, JCS_GRAYSCALE, black)).height, 8192);
    EXPECT_EQ(Decode(WriteJpeg(8192, 1, 1, JCS_GRAYSCALE, black)).width, 8192);
    // BMP headers that claim huge sizes, with or without the data.
    Bytes bmp = WriteBmp(1, 1, 24, false, {}, {{0, 0, 0}});
    // Each width is written into the 1x1 file, whose pixel data cannot cover it. 0x80000000 is
    // negative as a signed 32-bit value, and 0 is an empty picture.
    for (uint32_t width : {8193u, 0x7FFFFFFFu, 0x80000000u, 0u}) {
        Put32(bmp, 18, width);
        Decode(bmp, false);
    }
    Put32(bmp, 18, 1);
    // The sign marks row order, and this value has no positive 32-bit counterpart.
    Put32(bmp, 22, 0x80000000u);  // the most negative height
    Decode(bmp, false);
    // The caller's own limit.
    kit::DecodedImage image;
    const Bytes small = WriteBmp(40, 1, 24, false, {}, {Bytes(120, 0)});
    // The fourth argument is the caller's side limit. A 40-pixel width fails at 32 and passes at
    // 40, so the limit itself is allowed.
    EXPECT_FALSE(kit::DecodeImage(small.data(), small.size(), &image, 32));
    EXPECT_TRUE(kit::DecodeImage(small.data(), small.size(), &image, 40));
}

TEST(Decoders, PicturesOfMorePixelsThanTheCallerAllowsAreRefused) {
    // 40 x 3 pixels in each format: refused below 120 pixels, decoded at 120.
    const Bytes files[] = {
        WritePng(Spec(40, 3, PNG_COLOR_TYPE_GRAY, 8), std::vector<Bytes>(3, Bytes(40, 0))),
        WriteJpeg(40, 3, 1, JCS_GRAYSCALE, [](int, int, int) { return uint8_t(0); }),
        WriteBmp(40, 3, 24, false, {}, std::vector<Bytes>(3, Bytes(120, 0))),
    };
    for (const Bytes& file : files) {
        kit::DecodedImage image;
        // The fifth argument caps the pixel count, here 40 * 3 = 120. Streaming file[1] names the
        // format in failure messages: 'P' for PNG, 'M' for BMP, the SOI marker's second byte for
        // JPEG.
        EXPECT_FALSE(kit::DecodeImage(file.data(), file.size(), &image, kit::kMaxImageSide, 119)) << file[1];
        // The refusal reports why through tooManyPixels.
        EXPECT_TRUE(image.tooManyPixels) << file[1];
        EXPECT_TRUE(kit::DecodeImage(file.data(), file.size(), &image, kit::kMaxImageSide, 120)) << file[1];
    }
}

}  // namespace
}  // namespace graphics_test
