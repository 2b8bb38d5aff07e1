/*
 * Decodes a packed entry in one pass. Each round copies the literal run up to the next key code,
 * then reads the one token that follows it, either an escaped key code or a back-reference copy.
 * Every read stops at the head's packed size and every write at outputSize, and any token that
 * would cross either bound ends decoding with -1.
 */
#include "archive/packed_data.h"

#include <cstring>

#include "archive/archive_format.h"

int64_t DecodeArchiveData(const uint8_t* packed, size_t packedLength, uint8_t* output, size_t outputSize) {
    if (packedLength < kPackedHeadSize) return -1;
    const uint32_t unpackedSize = LoadU32(packed);
    const uint32_t headPackedSize = LoadU32(packed + 4);
    const uint8_t keyCode = packed[8];
    if (headPackedSize < kPackedHeadSize || headPackedSize > packedLength) return -1;
    // With no output, only the head is checked, and the size is returned without reading any
    // token.
    if (output == nullptr) return unpackedSize;
    if (unpackedSize != outputSize) return -1;

    const uint8_t* in = packed + kPackedHeadSize;
    const uint8_t* const inEnd = packed + headPackedSize;
    uint8_t* out = output;
    uint8_t* const outEnd = output + outputSize;
    while (in < inEnd) {
        // Every token but a literal starts with the key code, so the bytes up to the next one are literals.
        const auto* next = static_cast<const uint8_t*>(std::memchr(in, keyCode, static_cast<size_t>(inEnd - in)));
        const uint8_t* literalEnd = next != nullptr ? next : inEnd;
        const auto literals = static_cast<size_t>(literalEnd - in);
        if (literals > static_cast<size_t>(outEnd - out)) return -1;
        std::memcpy(out, in, literals);
        out += literals;
        in = literalEnd;
        if (in == inEnd) break;

        if (inEnd - in < 2) return -1;
        const uint8_t code = in[1];
        in += 2;
        if (code == keyCode) {
            if (out == outEnd) return -1;
            *out++ = keyCode;
            continue;
        }
        // Example: with key code 0x10 and c = 0x2D, shifted is 44, the width is 1, bit 2 is set,
        // and an extension byte of 1 gives length (5 | 32) + 4 = 41.
        const unsigned shifted = code > keyCode ? code - 1u : code;
        const unsigned width = (shifted & 3u) + 1;
        if (width > 3) return -1;
        size_t length = shifted >> 3;
        if ((shifted & 4u) != 0) {
            if (in == inEnd) return -1;
            length |= size_t{*in++} << 5;
        }
        length += kMinCopyLength;
        if (static_cast<size_t>(inEnd - in) < width) return -1;
        size_t distance = in[0];
        if (width >= 2) distance |= size_t{in[1]} << 8;
        if (width >= 3) distance |= size_t{in[2]} << 16;
        distance += 1;
        in += width;
        if (distance > static_cast<size_t>(out - output) || length > static_cast<size_t>(outEnd - out)) return -1;

        const uint8_t* from = out - distance;
        // When the distance is at least the length, the source and destination do not overlap.
        // When they do overlap, the byte loop reads bytes this copy has just written, so the last
        // distance bytes repeat.
        if (distance >= length) {
            std::memcpy(out, from, length);
        } else if (distance == 1) {
            std::memset(out, *from, length);
        } else {
            for (size_t i = 0; i < length; ++i) out[i] = from[i];
        }
        out += length;
    }
    // A stream that ends short of the unpacked size is rejected as well.
    return out == outEnd ? static_cast<int64_t>(unpackedSize) : -1;
}
