// Upper-casing of a to z alone, the one case rule of paths, names and scripts: every other byte (and so
// every byte of a multi-byte character) stays as it is.
#pragma once

namespace kit {

constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace kit
