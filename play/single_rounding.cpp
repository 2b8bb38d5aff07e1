#include "play/single_rounding.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace play_math {
namespace {

bool LastBitOdd(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 1u) != 0;
}

// The nearest double `rounded` of an exact value that lies `errorSign` away from it (negative, zero or
// positive), rounded once more to single precision. Consecutive doubles alternate in their last bit, so
// round-to-odd is the nearest double when it is odd already, else its neighbour towards the exact value.
double ToSingle(double rounded, double errorSign) {
    if (!std::isfinite(rounded)) return static_cast<double>(static_cast<float>(rounded));
    if (errorSign != 0.0 && !LastBitOdd(rounded)) {
        rounded = std::nextafter(rounded, errorSign > 0.0 ? std::numeric_limits<double>::infinity()
                                                          : -std::numeric_limits<double>::infinity());
    }
    return static_cast<double>(static_cast<float>(rounded));
}

}  // namespace

double RoundedAdd(double a, double b) {
    const double sum = a + b;
    // Knuth's two-sum: the exact error of the rounded sum.
    const double bVirtual = sum - a;
    const double aVirtual = sum - bVirtual;
    const double error = (a - aVirtual) + (b - bVirtual);
    return ToSingle(sum, error);
}

double RoundedSub(double a, double b) { return RoundedAdd(a, -b); }

double RoundedMul(double a, double b) {
    const double product = a * b;
    return ToSingle(product, std::fma(a, b, -product));
}

double RoundedDiv(double a, double b) {
    // The remainder below is exact only while the dividend is at least 2^-969: under it the remainder can
    // fall below the smallest double and read as zero, taking an inexact quotient for an exact one. Scaling
    // both operands by one power of two is exact and keeps the quotient.
    if (std::fabs(a) < 0x1p-969) {
        a *= 0x1p500;
        b *= 0x1p500;
    }
    const double quotient = a / b;
    // Infinities and NaN pass through; a zero quotient is exact or far below the smallest float, and its
    // sign is right (a remainder with an infinite divisor would be NaN).
    if (!std::isfinite(quotient) || quotient == 0.0) return ToSingle(quotient, 0.0);
    // The remainder a - q*b is exact; the true quotient lies on the side of q that its sign (over b's) says.
    const double remainder = std::fma(-quotient, b, a);
    return ToSingle(quotient, std::signbit(b) ? -remainder : remainder);
}

double RoundedSqrt(double a) {
    const double root = std::sqrt(a);
    if (!std::isfinite(root) || root == 0.0) return ToSingle(root, 0.0);
    return ToSingle(root, std::fma(-root, root, a));
}

}  // namespace play_math
