// Bilinear drawing of a row of a turned or scaled draw with the AVX2 instructions of newer x86-64
// processors, eight points at a time. Chosen at run time; the pixels are the same as the plain way's.
#pragma once

#include <cstdint>

#include "kit/graphics/row_points.h"

namespace kit {

// True when the processor has AVX2, this build can use it and it is allowed (it is at first). Tests
// disallow it to hold both ways to the same pixels; AllowWideSampling gives the previous setting.
bool WideSamplingOn();
bool AllowWideSampling(bool allow);

// The covered points of a row, begin .. end-1: those with 0 <= u < width and 0 <= v < height, from the
// first to the last (they form one run).
struct CoveredRun {
    int begin = 0, end = 0;
};

// Finds the covered run among points 0 .. count-1 (count <= kMaxRun) and writes rule 3's colours for it
// to colours[begin .. end-1]. The column arrays must be readable, and colours writable, up to the next
// multiple of eight after count. Only while WideSamplingOn(), and for textures of at least 2 x 2 texels.
CoveredRun SampleCoveredRowAvx2(const Texture& texture, const RowPoints& points, int count, uint32_t* colours);

inline bool CanSampleWide(const Texture& texture) {
    return texture.width >= 2 && texture.height >= 2 && WideSamplingOn();
}

}  // namespace kit
