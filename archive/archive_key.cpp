/*
 * Builds the archive's 12-byte key and applies it by file offset. DeriveArchiveKey fills the key
 * from the key string and applies each position's operations. XorByOffset then scrambles or
 * unscrambles a run of bytes, given where they sit in the file.
 */
#include "archive/archive_key.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

uint8_t ApplyStep(KeyStep step, const KeyOperation& operation, uint8_t value) {
    switch (step) {
        case KeyStep::kNot: return static_cast<uint8_t>(~value);
        case KeyStep::kRotateLeft: return std::rotl(value, operation.rotation);
        case KeyStep::kXor: return static_cast<uint8_t>(value ^ operation.xorByte);
        case KeyStep::kNone: break;
    }
    return value;
}

}  // namespace

ArchiveKey DeriveArchiveKey(const char* keyString) {
    ArchiveKey key;
    // At most 12 bytes are counted, so a longer string uses only its first 12. "AB" repeats as A,
    // B, A, B, and so on.
    const size_t length = keyString != nullptr ? strnlen(keyString, kArchiveKeySize) : 0;
    for (size_t i = 0; i < kArchiveKeySize; ++i) {
        key[i] = length == 0 ? kDefaultKeyByte : static_cast<uint8_t>(keyString[i % length]);
    }
    for (size_t i = 0; i < kArchiveKeySize; ++i) {
        const KeyOperation& operation = kKeyOperations[i];
        // The first step is applied before the second; kNone leaves the byte unchanged.
        key[i] = ApplyStep(operation.second, operation, ApplyStep(operation.first, operation, key[i]));
    }
    return key;
}

ArchiveKey FallbackArchiveKey() {
    ArchiveKey key;
    key.fill(kFallbackKeyByte);
    return key;
}

void XorByOffset(size_t length, uint8_t* data, uint64_t fileOffset, const ArchiveKey& key) {
    // A run at file offset 20 starts at key byte 8. Four single bytes then bring it to key byte 0,
    // and an offset of 24 needs none.
    size_t keyIndex = fileOffset % kArchiveKeySize;
    size_t i = 0;
    auto xorBytesUntil = [&](size_t end) {
        for (; i < end; ++i) {
            data[i] ^= key[keyIndex];
            keyIndex = keyIndex + 1 == kArchiveKeySize ? 0 : keyIndex + 1;
        }
    };
    // Up to the first byte that takes key byte 0, then whole groups of four keys (48 bytes) as six 64-bit
    // words, then the rest.
    xorBytesUntil(std::min(length, (kArchiveKeySize - keyIndex) % kArchiveKeySize));
    constexpr size_t kGroup = 4 * kArchiveKeySize;
    // The key is repeated four times to make 48 bytes, a multiple of both 8 and 12, so every group
    // starts again at key byte 0.
    uint64_t words[kGroup / 8];
    for (size_t k = 0; k < 4; ++k) {
        std::memcpy(reinterpret_cast<uint8_t*>(words) + k * kArchiveKeySize, key.data(), kArchiveKeySize);
    }
    for (; i + kGroup <= length; i += kGroup) {
        for (size_t w = 0; w < kGroup / 8; ++w) {
            uint64_t chunk;
            // The copies allow data at any alignment.
            std::memcpy(&chunk, data + i + w * 8, 8);
            chunk ^= words[w];
            std::memcpy(data + i + w * 8, &chunk, 8);
        }
    }
    // The index is still 0 after the groups, so the tail carries on from key byte 0.
    xorBytesUntil(length);
}
