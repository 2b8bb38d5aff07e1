/*
 * Exercises DecodeArchiveData, the archive unpacker, with entries built byte by byte. Entry writes
 * a nine-byte head (little-endian unpacked size, little-endian packed size counting the head, then
 * the key code) before the tokens. Decode runs the decoder into a buffer filled with 0xEE. The
 * tests cover each token form, the size-only call without output, and broken heads and tokens,
 * which must each give -1.
 */
#include "archive/packed_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A packed entry: the head (unpacked size, packed size, key code) and the tokens.
Bytes Entry(uint32_t unpackedSize, uint8_t keyCode, const Bytes& tokens, int headPackedSizeChange = 0) {
    // headPackedSizeChange lets a test write a wrong packed size into the head while keeping the
    // tokens as they are.
    const uint32_t packedSize = static_cast<uint32_t>(9 + tokens.size() + headPackedSizeChange);
    Bytes entry = {static_cast<uint8_t>(unpackedSize),      static_cast<uint8_t>(unpackedSize >> 8),
                   static_cast<uint8_t>(unpackedSize >> 16), static_cast<uint8_t>(unpackedSize >> 24),
                   static_cast<uint8_t>(packedSize),        static_cast<uint8_t>(packedSize >> 8),
                   static_cast<uint8_t>(packedSize >> 16),  static_cast<uint8_t>(packedSize >> 24),
                   keyCode};
    entry.insert(entry.end(), tokens.begin(), tokens.end());
    return entry;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// n literal bytes that avoid the key code 0xFF.
Bytes Literals(size_t n) {
    Bytes bytes(n);
    // Values cycle through 0-250, so the key code 0xFF never appears and every byte is a literal.
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i % 251);
    return bytes;
}

Bytes Decode(const Bytes& entry, size_t capacity, int64_t* result) {
    Bytes out(capacity, 0xEE);
    *result = DecodeArchiveData(entry.data(), entry.size(), out.data(), out.size());
    return out;
}

struct TokenCase {
    std::string name;
    Bytes entry;
    Bytes expected;
};

TEST(DecodeArchiveData, Tokens) {
    const Bytes run(300, 0);
    // After the key code, a byte equal to it stands for one literal key-code byte. Any other byte
    // c' describes a copy, and a c' at or above the key code is written one higher. Its low two
    // bits choose a one-, two- or three-byte distance, bit 2 adds a long-length byte, and the bits
    // from 3 up give the length minus 4. The little-endian distance bytes hold the distance minus
    // 1.
    std::vector<TokenCase> cases = {
        {"literals only", Entry(3, 0xFF, {1, 2, 3}), {1, 2, 3}},
        {"key code twice is one key-code byte", Entry(3, 0x10, {0x10, 0x10, 5, 0x10, 0x10}), {0x10, 5, 0x10}},
        // c' = (10 - 4) << 3, one distance byte 0: ten copies of the last byte.
        {"distance 1 length 10", Entry(11, 0xFF, {'A', 0xFF, 6 << 3, 0}), Bytes(11, 'A')},
        // Key code 0x20; c' = 0x20 (length 8, width one byte) is written as 0x21; distance 3 repeats a pattern.
        {"code just above the key code, overlapping copy", Entry(11, 0x20, {1, 2, 3, 0x20, 0x21, 2}),
         {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2}},
        // c' = 31 << 3 | 4 (long length), e = 255: 8191 + 4 bytes.
        {"longest copy", Entry(8196, 0xFF, {'x', 0xFF, 31 << 3 | 4, 255, 0}), Bytes(8196, 'x')},
    };
    // Two-byte distance: 300 literals, then a copy of the first 4 (d = 299, c' = 0 << 3 | width 1).
    cases.push_back({"two-byte distance", Entry(304, 0xFF, Concat(Literals(300), {0xFF, 1, 0x2B, 0x01})),
                     Concat(Literals(300), Literals(4))});
    // Three-byte distance: 70000 literals, then a copy of the first 5 (d = 69999 = 0x01116F, c' = 1 << 3 | 2).
    cases.push_back({"three-byte distance",
                     Entry(70005, 0xFF, Concat(Literals(70000), {0xFF, 1 << 3 | 2, 0x6F, 0x11, 0x01})),
                     Concat(Literals(70000), Literals(5))});
    // The capacity equals the expected size, and the result must be that size. For the longest
    // copy, 31 << 3 | 4 sets the long flag, so the length is 31 * 256 + 255 + 4 = 8195, and with
    // the one literal 'x' that fills 8196 bytes.
    for (const TokenCase& c : cases) {
        int64_t result = 0;
        const Bytes out = Decode(c.entry, c.expected.size(), &result);
        EXPECT_EQ(result, static_cast<int64_t>(c.expected.size())) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(DecodeArchiveData, WithoutOutputGivesTheSizeAndWritesNothing) {
    const Bytes entry = Entry(11, 0xFF, {'A', 0xFF, 6 << 3, 0});
    // With a null output the decoder returns the head's unpacked size, 11, without unpacking
    // anywhere.
    EXPECT_EQ(DecodeArchiveData(entry.data(), entry.size(), nullptr, 0), 11);
    const Bytes empty = Entry(0, 0xFF, {});
    Bytes out(1, 0xEE);
    // An empty entry with zero capacity gives 0 and leaves the buffer's sentinel byte as it was.
    EXPECT_EQ(DecodeArchiveData(empty.data(), empty.size(), out.data(), 0), 0);
    EXPECT_EQ(out[0], 0xEE);
}

TEST(DecodeArchiveData, BrokenDataFailsInsideTheBuffers) {
    struct BrokenCase {
        std::string name;
        Bytes entry;
        size_t capacity;
    };
    // Each row breaks one rule. The head must be nine bytes, with a packed size from 9 up to the
    // data length, and the capacity must match the unpacked size. The tokens must fill exactly
    // that size without passing it. Every token's bytes must be present, a copy must start inside
    // output already written, and distance width code 3 is refused.
    const std::vector<BrokenCase> cases = {
        {"shorter than the head", Bytes(8, 0), 0},
        {"head packed size below 9", Entry(1, 0xFF, {1}, -2), 1},
        {"head packed size beyond the data", Entry(1, 0xFF, {1}, 1), 1},
        {"head unpacked size is not the entry size", Entry(2, 0xFF, {1, 2}), 3},
        {"key code at the end", Entry(2, 0xFF, {1, 0xFF}), 2},
        {"long length byte missing", Entry(40, 0xFF, {1, 0xFF, 4}), 40},
        {"distance bytes missing", Entry(9, 0xFF, {1, 0xFF, 1 << 3 | 1, 0}), 9},
        {"distance before the start", Entry(6, 0xFF, {1, 2, 0xFF, 0, 2}), 6},
        {"copy beyond the output", Entry(5, 0xFF, {1, 0xFF, 1 << 3, 0}), 5},
        {"literal beyond the output", Entry(2, 0xFF, {1, 2, 3}), 2},
        {"escaped key code beyond the output", Entry(1, 0xFF, {1, 0xFF, 0xFF}), 1},
        {"distance width code 3", Entry(8, 0xFF, {1, 2, 3, 4, 0xFF, 3, 0, 0, 0}), 8},
        {"output left short", Entry(4, 0xFF, {1, 2, 3}), 4},
    };
    for (const BrokenCase& c : cases) {
        int64_t result = 0;
        Decode(c.entry, c.capacity, &result);
        EXPECT_EQ(result, -1) << c.name;
    }
}

}  // namespace
