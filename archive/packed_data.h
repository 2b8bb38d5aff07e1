// Packed entries: a byte-oriented back-reference scheme.
//
//   u32 unpacked size, u32 packed size (these 9 head bytes included), u8 key code, then tokens:
//   b                 (b != key code) the literal byte b
//   kc kc             the literal byte equal to the key code
//   kc c [e] d...     a copy: c' = c > kc ? c - 1 : c; length = (c' >> 3) + 4, or ((c' >> 3) | e << 5) + 4
//                     when c' has bit 2 set; c' & 3 gives the width of the distance field d (0: one byte,
//                     1: two, 2: three; 3 is not used), little-endian; distance = d + 1. The copy repeats
//                     output bytes one by one, so a distance below the length repeats a pattern.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t kPackedHeadSize = 9;
inline constexpr uint32_t kMinCopyLength = 4;
inline constexpr uint32_t kMaxCopyLength = 8195;
inline constexpr uint32_t kMaxCopyDistance = 1u << 24;
// Most output one token byte can give (a 4-byte copy token gives 8195 bytes).
inline constexpr uint64_t kMaxExpansionPerByte = 2049;

// Without output: the unpacked size from the head, or -1 when the head is broken. With output (exactly the
// head's unpacked size, outputSize bytes): decodes the whole entry and gives its size, or -1 when the data is
// broken (a token running past the packed size, a distance before the start of the output, output beyond
// outputSize or short of it, the unused distance width). Reads only packedLength bytes of packed and writes
// only outputSize bytes of output.
int64_t DecodeArchiveData(const uint8_t* packed, size_t packedLength, uint8_t* output, size_t outputSize);
