/*
 * Parses generated picture and sound files so tests can check their contents: ReadBytes loads a
 * file, DecodePng and DecodeBmp turn pictures into top-down RGBA, and ReadWav, ReadOgg and ReadMp3
 * reduce audio containers to summary structs. Each reader starts from a default result whose ok is
 * false and returns early at the first failed check, so callers must test ok before trusting other
 * fields, some of which may already be filled. The endian helpers read fixed-width fields at byte
 * offsets with no bounds checks, so callers check the length first.
 */
#include "tests/tools/make_assets/file_readers.h"

#include <ogg/ogg.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace assets_test {

namespace {

// Little-endian 32-bit read. The top byte is widened to uint32_t before the 24-bit shift because
// the other bytes are promoted to int, where a set high bit shifted into bit 31 would overflow.
// The caller must ensure at + 3 is in range.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// Big-endian counterpart, used for PNG chunk lengths; the first byte is widened for the same
// reason as in Le32.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return (static_cast<uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

}  // namespace

// A file that cannot be opened yields an empty vector rather than an error.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Picture DecodePng(const std::vector<uint8_t>& bytes) {
    Picture out;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
    // hasAlpha must come from the file's own format before the next line replaces it with the
    // requested RGBA output.
    out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // Sized for the requested RGBA format, so the buffer holds width * height * 4 bytes; the
    // stride of 0 below means packed rows.
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return out;
    }
    // Walks the chunks after the 8-byte signature: each is a 4-byte length, a 4-byte type, the
    // data and a 4-byte CRC, so the next one starts 12 + length on; an IHDR of length 13 moves the
    // position from 8 to 33.
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const uint32_t length = Be32(bytes, at);
        out.chunks.emplace_back(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        at += 12 + length;
    }
    out.ok = true;
    return out;
}

Picture DecodeBmp(const std::vector<uint8_t>& bytes) {
    Picture out;
    // 54 bytes is the 14-byte file header plus the 40-byte info header.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return out;
    const uint32_t offset = Le32(bytes, 10);
    const auto width = static_cast<int32_t>(Le32(bytes, 18));
    const auto height = static_cast<int32_t>(Le32(bytes, 22));
    // Accepts only the 40-byte info header, 24 bits a pixel and no compression, with positive
    // dimensions, so top-down files with a negative height fail.
    if (Le32(bytes, 14) != 40 || Le16(bytes, 28) != 24 || Le32(bytes, 30) != 0 || width <= 0 || height <= 0) return out;
    // Rows pad to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to 16.
    const size_t row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    // The size field must match the buffer, and the pixel rows must end exactly at its last byte.
    if (Le32(bytes, 2) != bytes.size() || offset + row * height != bytes.size()) return out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = &bytes[offset + row * static_cast<size_t>(height - 1 - y)];  // bottom-up
        for (int x = 0; x < width; ++x) {
            uint8_t* dst = &out.rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Stored pixels are blue, green, red, so the order is reversed into RGBA, and alpha is
            // forced opaque.
            dst[0] = src[x * 3 + 2];
            dst[1] = src[x * 3 + 1];
            dst[2] = src[x * 3];
            dst[3] = 255;
        }
    }
    out.ok = true;
    return out;
}

WavInfo ReadWav(const std::vector<uint8_t>& bytes) {
    WavInfo out;
    // Accepts only the canonical 44-byte layout: a 16-byte fmt chunk with format 1 and the data
    // chunk directly at offset 36.
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0 ||
        std::memcmp(&bytes[12], "fmt ", 4) != 0 || Le32(bytes, 16) != 16 || Le16(bytes, 20) != 1 ||
        std::memcmp(&bytes[36], "data", 4) != 0) {
        return out;
    }
    out.channels = Le16(bytes, 22);
    out.rate = static_cast<int>(Le32(bytes, 24));
    out.bits = Le16(bytes, 34);
    out.headerBytes = 44;
    const uint32_t data = Le32(bytes, 40);
    // The RIFF size (file length minus 8) and the data size (file length minus 44) must both
    // agree; channels, rate and bits stay set even when this fails.
    if (Le32(bytes, 4) != bytes.size() - 8 || data != bytes.size() - 44) return out;
    // Samples are read as signed 16-bit little-endian whatever bits says, and an odd trailing byte
    // is skipped.
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) out.samples.push_back(static_cast<int16_t>(Le16(bytes, at)));
    out.ok = true;
    return out;
}

OggInfo ReadOgg(const std::vector<uint8_t>& bytes) {
    OggInfo out;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    ogg_page page;
    size_t consumed = 0;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        // Page sizes are summed so ok can require the pages to cover every byte; junk or a
        // truncated page leaves consumed short.
        consumed += static_cast<size_t>(page.header_len + page.body_len);
        if (out.pages == 0) {
            out.serial = ogg_page_serialno(&page);
            out.beginsStream = ogg_page_bos(&page) != 0;
            // The identification header: packet type 1, "vorbis", version, channels, rate.
            if (page.body_len >= 16 && page.body[0] == 1 && std::memcmp(page.body + 1, "vorbis", 6) == 0) {
                // Byte 11 holds the channel count and bytes 12 to 15 the little-endian rate, after
                // four version bytes.
                out.channels = page.body[11];
                out.rate = page.body[12] | (page.body[13] << 8) | (page.body[14] << 16) | (page.body[15] << 24);
            }
        } else if (ogg_page_serialno(&page) != out.serial) {
            out.sameSerial = false;
        }
        out.endsStream = ogg_page_eos(&page) != 0;
        // A granule of -1 marks a page on which no packet ends, so it is skipped to keep the last
        // real position.
        if (ogg_page_granulepos(&page) >= 0) out.lastGranule = ogg_page_granulepos(&page);
        ++out.pages;
    }
    ogg_sync_clear(&sync);
    out.ok = out.pages > 0 && consumed == bytes.size();
    return out;
}

Mp3Info ReadMp3(const std::vector<uint8_t>& bytes) {
    // Entries 0 and 15 of the bitrate table and entry 3 of the rate table are 0, which the check
    // below treats as an invalid header.
    static constexpr int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr int kRates[4] = {44100, 48000, 32000, 0};
    Mp3Info out;
    out.id3 = (bytes.size() >= 3 && std::memcmp(bytes.data(), "ID3", 3) == 0) ||
              (bytes.size() >= 128 && std::memcmp(&bytes[bytes.size() - 128], "TAG", 3) == 0);
    size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const uint8_t* h = &bytes[at];
        // Every frame must start with the all-ones sync bits; anything else returns with ok still
        // false, including a leading ID3 header.
        if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return out;
        const bool layer3mpeg1 = (h[1] & 0x1E) == 0x1A;  // version 1, layer III
        const int bitrate = kBitrates[h[2] >> 4];
        const int rate = kRates[(h[2] >> 2) & 3];
        if (!layer3mpeg1 || bitrate == 0 || rate == 0) {
            out.mpeg1Layer3 = false;
            return out;
        }
        // Channel mode 3 is single channel; any other mode in any frame clears mono.
        if ((h[3] >> 6) != 3) out.mono = false;
        if (out.frames == 0) {
            out.kilobits = bitrate;
            out.rate = rate;
            // Side information is 17 bytes for mono and 32 otherwise, and a Xing or Info tag
            // starts right after it.
            const size_t side = (h[3] >> 6) == 3 ? 17 : 32;
            const size_t tag = at + 4 + side;
            if (tag + 4 <= bytes.size() &&
                (std::memcmp(&bytes[tag], "Xing", 4) == 0 || std::memcmp(&bytes[tag], "Info", 4) == 0)) {
                out.infoTag = true;
            }
        } else if (bitrate != out.kilobits) {
            out.kilobits = -1;
        }
        // 144 * bitrate / rate bytes plus the padding bit: 128 kbps at 44100 Hz gives 144 * 128000
        // / 44100 = 417, or 418 when padded.
        const size_t length = 144 * static_cast<size_t>(bitrate) * 1000 / static_cast<size_t>(rate) + ((h[2] >> 1) & 1);
        at += length;
        ++out.frames;
    }
    // Fewer than 4 leftover bytes also leave at short of the end, so ok stays false.
    out.ok = at == bytes.size();
    return out;
}

}  // namespace assets_test
