// The one conversion from a floating-point number to an int: truncation toward zero. A value that is not a
// number or lies outside the int range gives INT_MIN, as the processor's own conversion does, instead of
// being undefined.
#pragma once

#include <climits>

namespace ZUV {

constexpr int TruncToInt(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace ZUV
