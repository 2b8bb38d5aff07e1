// The archive key: every byte at file offset o of an archive is stored as plain ^ key[o mod 12]. The key is
// derived from the key string with fixed per-position operations; an archive whose header does not read
// right with it is tried once more with the fallback key. This is a light scrambling of the data, not
// protection: the header's known bytes give the key away, and the key string is no secret.
//
// Every constant here is part of the archive format: the game and the packer share this header, and none
// of the values may change once archives exist.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr size_t kArchiveKeySize = 12;
using ArchiveKey = std::array<uint8_t, kArchiveKeySize>;

// The bytes a key starts from when there is no key string (or an empty one).
inline constexpr uint8_t kDefaultKeyByte = 0x6B;
// The twelve equal bytes of the fallback key, used without the per-position operations.
inline constexpr uint8_t kFallbackKeyByte = 0xC3;

// One or two steps per key position, applied in order.
enum class KeyStep : uint8_t { kNone, kNot, kRotateLeft, kXor };
struct KeyOperation {
    KeyStep first;
    KeyStep second;
    uint8_t rotation;  // bits, 1..7
    uint8_t xorByte;
};
inline constexpr std::array<KeyOperation, kArchiveKeySize> kKeyOperations{{
    {KeyStep::kNot, KeyStep::kNone, 0, 0x00},
    {KeyStep::kRotateLeft, KeyStep::kNone, 3, 0x00},
    {KeyStep::kXor, KeyStep::kNone, 0, 0xA5},
    {KeyStep::kNot, KeyStep::kRotateLeft, 5, 0x00},
    {KeyStep::kRotateLeft, KeyStep::kXor, 1, 0x3C},
    {KeyStep::kXor, KeyStep::kNot, 0, 0x96},
    {KeyStep::kRotateLeft, KeyStep::kNone, 7, 0x00},
    {KeyStep::kNot, KeyStep::kXor, 0, 0x59},
    {KeyStep::kXor, KeyStep::kRotateLeft, 2, 0xE1},
    {KeyStep::kRotateLeft, KeyStep::kNot, 6, 0x00},
    {KeyStep::kXor, KeyStep::kNone, 0, 0x2D},
    {KeyStep::kRotateLeft, KeyStep::kXor, 4, 0xC7},
}};

// The key of a key string: its first 12 bytes, or the string repeated up to 12 bytes, each position then
// changed by its operation. Null and "" both give the default bytes changed the same way.
ArchiveKey DeriveArchiveKey(const char* keyString);
ArchiveKey FallbackArchiveKey();

// data[i] ^= key[(fileOffset + i) mod 12]: scrambles and unscrambles length bytes that stand at fileOffset.
void XorByOffset(size_t length, uint8_t* data, uint64_t fileOffset, const ArchiveKey& key);
