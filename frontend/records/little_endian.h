// Integers in the byte order of the record files: little-endian, whatever the machine.
#pragma once

#include <cstdint>

inline void PutU32(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint32_t GetU32(const uint8_t* in) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(in[i]) << (8 * i);
    return value;
}

inline void PutU64(uint8_t* out, uint64_t value) {
    PutU32(out, static_cast<uint32_t>(value));
    PutU32(out + 4, static_cast<uint32_t>(value >> 32));
}

inline uint64_t GetU64(const uint8_t* in) { return GetU32(in) | static_cast<uint64_t>(GetU32(in + 4)) << 32; }
