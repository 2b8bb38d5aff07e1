// Where a drawn picture differs from the one expected of the same size: red where they differ, and
// elsewhere the drawn picture at a quarter of its brightness, so the changes stand out in their place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Gives the number of pixels that differ.
inline int DifferencePicture(const std::vector<uint32_t>& drawn, const std::vector<uint32_t>& expected,
                             std::vector<uint32_t>* out) {
    int differing = 0;
    out->resize(drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        const bool differs = drawn[i] != expected[i];
        differing += differs;
        (*out)[i] = differs ? 0xFFFF0000u : 0xFF000000u | ((drawn[i] >> 2) & 0x3F3F3Fu);
    }
    return differing;
}
