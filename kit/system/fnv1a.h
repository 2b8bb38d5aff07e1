// The 64-bit FNV-1a hash: from the offset basis, each byte in turn is XORed in and the result multiplied
// by the FNV prime. The one hash of the project: the play's fingerprints, the pictures' hashes and the data
// generator's seeds all take it from here.
#pragma once

#include <cstdint>
#include <string_view>

namespace kit {

class Fnv1a64 {
public:
    static constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr uint64_t kPrime = 1099511628211ull;

    constexpr void AddByte(uint8_t byte) { value_ = (value_ ^ byte) * kPrime; }
    // The low `bytes` bytes of a word, the lowest first: the word as it is stored little-endian.
    constexpr void AddLittleEndian(uint64_t word, int bytes) {
        for (int i = 0; i < bytes; ++i) AddByte(static_cast<uint8_t>(word >> (8 * i)));
    }
    constexpr void AddText(std::string_view text) {
        for (const char c : text) AddByte(static_cast<uint8_t>(c));
    }
    constexpr uint64_t Value() const { return value_; }

private:
    uint64_t value_ = kOffsetBasis;
};

}  // namespace kit
