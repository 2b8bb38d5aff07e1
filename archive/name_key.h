// The key a name is looked up by inside an archive: the name upper-cased (a to z only, double-byte
// characters kept), NUL-padded to whole 4-byte units, with the 16-bit sum of its bytes. The packer writes
// the same key into every name entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr size_t kMaxNameUnits = 256;
inline constexpr size_t kMaxNameLength = kMaxNameUnits * 4 - 1;

struct ArchiveSearchKey {
    std::array<char, kMaxNameUnits * 4> name{};
    uint16_t parity = 0;
    uint16_t units = 0;
};

// Keys the first component of name (up to the terminator, '\\' or '/') and gives its length in bytes
// through length. False when the component is longer than kMaxNameLength bytes.
bool MakeNameKey(const char* name, int charSet, ArchiveSearchKey* key, size_t* length);
