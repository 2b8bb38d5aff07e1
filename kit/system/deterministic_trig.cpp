/*
 * Computes sine, cosine and arc tangent without the C library's versions. Sin and Cos reduce |x|
 * to an angle in -pi/4..pi/4, held as a hi + lo pair plus a quadrant (ReduceLarge above pi/4).
 * They evaluate KernelSin or KernelCos on it and take the kernel and the sign from the quadrant.
 * Atan2 settles NaN, zero and infinite operands itself. Otherwise it calls Atan on |y| / |x| and
 * moves the result into the quadrant given by the operands' signs.
 */
#include "kit/system/deterministic_trig.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kit {
namespace {

using U128 = unsigned __int128;

constexpr double kPiOver4 = 7.85398163397448278999e-01;
constexpr double kPiOver2Hi = 1.57079632679489655800e+00;
constexpr double kPiOver2Lo = 6.12323399573676603587e-17;
constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPiLo = 1.22464679914735317720e-16;

// floor(2/pi * 2^1280), most significant word first.
constexpr uint64_t kTwoOverPi[20] = {
    0xA2F9836E4E441529ULL, 0xFC2757D1F534DDC0ULL, 0xDB6295993C439041ULL, 0xFE5163ABDEBBC561ULL,
    0xB7246E3A424DD2E0ULL, 0x06492EEA09D1921CULL, 0xFE1DEB1CB129A73EULL, 0xE88235F52EBB4484ULL,
    0xE99C7026B45F7E41ULL, 0x3991D639835339F4ULL, 0x9C845F8BBDF9283BULL, 0x1FF897FFDE05980FULL,
    0xEF2F118B5A0A6D1FULL, 0x6D367ECF27CB09B7ULL, 0x4F463F669E5FEA2DULL, 0x7527BAC7EBE5F17BULL,
    0x3D0739F78A5292EAULL, 0x6BFB5FB11F8D5D08ULL, 0x56033046FC7B6BABULL, 0xF0CFBC209AF4361DULL,
};
constexpr int kTableBits = 1280;

// An angle as hi + lo (|lo| below half an ulp of hi) in -pi/4..pi/4, and its quadrant.
struct Reduced {
    double hi;
    double lo;
    unsigned quadrant;
};

// |x| = m * 2^e for a finite x above pi/4. x * 2/pi modulo 4 is taken with 128 fraction bits from the
// product of m and the table, then brought to -1/2..1/2 (the quadrant moving on by one) and multiplied by
// pi/2 in double-double.
Reduced ReduceLarge(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    // x = mantissa * 2^exponent with a 53-bit integer mantissa: 1075 is the bias 1023 plus 52
    // fraction bits, so x = 1.0 gives exponent -52 and mantissa 2^52.
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1075;
    const uint64_t mantissa = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);

    // The product of the mantissa and the table, least significant word first, so the table is
    // walked from its last word; up to 1333 bits fit in 21 words.
    uint64_t product[21];
    uint64_t carry = 0;
    for (int i = 0; i < 20; ++i) {
        const U128 term = static_cast<U128>(kTwoOverPi[19 - i]) * mantissa + carry;
        product[i] = static_cast<uint64_t>(term);
        carry = static_cast<uint64_t>(term >> 64);
    }
    product[20] = carry;
    // Bit `at` of the product has the weight 2^(at + exponent - 1280); the fraction starts at weight 2^-128.
    const int first = kTableBits - 128 - exponent;
    // Gives 64 bits starting at bit at, reading zero past the top word. Shift 0 is handled apart
    // because shifting a 64-bit word by 64 is undefined.
    auto bitsFrom = [&product](int at) -> uint64_t {
        const int word = at / 64;
        const int shift = at % 64;
        const uint64_t low = word < 21 ? product[word] : 0;
        const uint64_t high = word + 1 < 21 ? product[word + 1] : 0;
        return shift == 0 ? low : (low >> shift) | (high << (64 - shift));
    };
    U128 fraction = (static_cast<U128>(bitsFrom(first + 64)) << 64) | bitsFrom(first);
    unsigned quadrant = static_cast<unsigned>(bitsFrom(first + 128) & 3);
    bool negative = false;
    // A fraction of one half or more (top bit set) becomes a negative remainder of the next
    // quadrant; for example, 0.75 becomes -0.25, keeping the angle within -pi/4..pi/4.
    if (fraction >> 127) {
        fraction = -fraction;  // 1 - fraction, taken as the negative angle of the next quadrant
        negative = true;
        ++quadrant;
    }
    // An exact zero is returned here, because the normalization below needs a set bit to shift.
    if (fraction == 0) return {0.0, 0.0, quadrant & 3};

    // Moves the leading set bit to the top. fHi takes bits 127..75 and fLo bits 74..22, each
    // scaled back, so fHi + fLo is the fraction of a quarter turn to 106 bits.
    const int leading = (fraction >> 64) != 0 ? std::countl_zero(static_cast<uint64_t>(fraction >> 64))
                                              : 64 + std::countl_zero(static_cast<uint64_t>(fraction));
    const U128 normal = fraction << leading;
    const double fHi = std::ldexp(static_cast<double>(static_cast<uint64_t>(normal >> 75)), -53 - leading);
    const double fLo = std::ldexp(static_cast<double>(static_cast<uint64_t>(normal >> 22) & ((1ULL << 53) - 1)),
                                  -106 - leading);
    // Multiplies (fHi + fLo) by pi/2 held as a hi/lo pair. The fma yields the exact rounding error
    // of fHi * kPiOver2Hi, the cross terms are added to it, and fLo * kPiOver2Lo is left out. The
    // two-sum below renormalizes the result into hi and lo.
    const double p = fHi * kPiOver2Hi;
    const double t = std::fma(fHi, kPiOver2Hi, -p) + (fHi * kPiOver2Lo + fLo * kPiOver2Hi);
    double hi = p + t;
    double lo = t - (hi - p);
    if (negative) {
        hi = -hi;
        lo = -lo;
    }
    return {hi, lo, quadrant & 3};
}

// sin(x + y) for |x + y| <= pi/4, y a small tail.
double KernelSin(double x, double y) {
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const double z = x * x;
    const double v = z * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    // Computes x + S1 x^3 + x^5 r, plus the tail as y(1 - x^2/2), which is y cos x to first order.
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) for |x + y| <= pi/4.
double KernelCos(double x, double y) {
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                     C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                     C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    const double z = x * x;
    double w = z * z;
    const double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
    const double hz = 0.5 * z;
    w = 1.0 - hz;
    // w = 1 - z/2 is rounded, so ((1 - w) - hz) brings back its rounding error; -x*y is the tail's
    // term, -y sin x with sin x taken as x.
    return w + (((1.0 - w) - hz) + (z * r - x * y));
}

Reduced Reduce(double magnitude) {
    if (magnitude <= kPiOver4) return {magnitude, 0.0, 0};
    return ReduceLarge(magnitude);
}

// atan(x) for a finite or infinite x, by the nearest of atan(1/2), atan(1), atan(3/2) and atan(inf).
double Atan(double x) {
    constexpr double kAtanHi[4] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                                   9.82793723247329054082e-01, 1.57079632679489655800e+00};
    constexpr double kAtanLo[4] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                                   1.39033110312309984516e-17, 6.12323399573676603587e-17};
    constexpr double aT[11] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01,
                               1.42857142725034663711e-01,  -1.11111104054623557880e-01,
                               9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                               6.66107313738753120669e-02,  -5.83357013379057348645e-02,
                               4.97687799461593236017e-02,  -3.65315727442169155270e-02,
                               1.62858201153657823623e-02};
    if (std::isnan(x)) return x + x;
    const bool negative = std::signbit(x);
    double a = std::fabs(x);
    // From 2^66 up, infinity included, the result is pi/2 from the last table entry, with x's
    // sign.
    if (a >= 0x1p66) return negative ? -(kAtanHi[3] + kAtanLo[3]) : kAtanHi[3] + kAtanLo[3];
    int id;
    if (a < 0.4375) {
        if (a < 0x1p-27) return x;
        id = -1;
        // Here a keeps x's sign, so the odd series gives the signed result directly and skips the
        // negation at the end.
        a = x;
    } else if (a < 0.6875) {
        id = 0;
        a = (2.0 * a - 1.0) / (2.0 + a);
    } else if (a < 1.1875) {
        id = 1;
        a = (a - 1.0) / (a + 1.0);
    } else if (a < 2.4375) {
        id = 2;
        a = (a - 1.5) / (1.0 + 1.5 * a);
    } else {
        id = 3;
        a = -1.0 / a;
    }
    const double z = a * a;
    const double w = z * z;
    const double s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
    const double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
    if (id < 0) return a - a * (s1 + s2);
    const double result = kAtanHi[id] - ((a * (s1 + s2) - kAtanLo[id]) - a);
    return negative ? -result : result;
}

int32_t HighWord(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return static_cast<int32_t>(bits >> 32);
}

}  // namespace

double Sin(double x) {
    // x - x is NaN for an infinite or NaN x.
    if (!std::isfinite(x)) return x - x;
    const Reduced r = Reduce(std::fabs(x));
    double s;
    // sin(r + q pi/2) runs sin, cos, -sin, -cos over the quadrants q; the reduction used |x| and
    // sine is odd, so x's sign is put back at the end.
    switch (r.quadrant) {
        case 0: s = KernelSin(r.hi, r.lo); break;
        case 1: s = KernelCos(r.hi, r.lo); break;
        case 2: s = -KernelSin(r.hi, r.lo); break;
        default: s = -KernelCos(r.hi, r.lo); break;
    }
    return std::signbit(x) ? -s : s;
}

double Cos(double x) {
    if (!std::isfinite(x)) return x - x;
    const Reduced r = Reduce(std::fabs(x));
    // Cosine is even, so reducing |x| needs no sign fix; quadrant 3 is cos(r + 3 pi/2) = sin r.
    switch (r.quadrant) {
        case 0: return KernelCos(r.hi, r.lo);
        case 1: return -KernelSin(r.hi, r.lo);
        case 2: return -KernelCos(r.hi, r.lo);
        default: return KernelSin(r.hi, r.lo);
    }
}

double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    // Bit 0 is the sign of y and bit 1 that of x; y = -0.0 with x = -1 gives m = 3, and so -pi.
    const int m = (std::signbit(y) ? 1 : 0) | (std::signbit(x) ? 2 : 0);
    // With y zero, a positive x keeps y's signed zero and a negative x gives pi with y's sign;
    // -0.0 counts as negative for x.
    if (y == 0.0) {
        if (m < 2) return y;
        return m == 2 ? kPi : -kPi;
    }
    if (x == 0.0) return std::signbit(y) ? -kPiOver2Hi : kPiOver2Hi;
    if (std::isinf(x)) {
        if (std::isinf(y)) {
            constexpr double kCorner[4] = {kPiOver4, -kPiOver4, 3.0 * kPiOver4, -3.0 * kPiOver4};
            return kCorner[m];
        }
        constexpr double kAlong[4] = {0.0, -0.0, kPi, -kPi};
        return kAlong[m];
    }
    if (std::isinf(y)) return std::signbit(y) ? -kPiOver2Hi : kPiOver2Hi;

    // The difference of the binary exponents, read from the high words.
    const int k = ((HighWord(y) & 0x7FFFFFFF) - (HighWord(x) & 0x7FFFFFFF)) >> 20;
    double z;
    int quadrant = m;
    // |y| is over 2^60 times |x|, so the angle is pi/2 whatever x's sign and only y's sign (bit 0)
    // is kept; half of kPiLo is pi/2's low part.
    if (k > 60) {
        z = kPiOver2Hi + 0.5 * kPiLo;
        quadrant &= 1;
    } else if (std::signbit(x) && k < -60) {
        z = 0.0;
    } else {
        // atan of the quotient, corrected by the quotient's own rounding error.
        const double ay = std::fabs(y);
        const double ax = std::fabs(x);
        const double q = ay / ax;
        // qError is the exact remainder of the division, found by fma; 1/(1 + q^2) is atan's slope
        // at q.
        const double qError = std::fma(-q, ax, ay) / ax;
        z = Atan(q) + qError / (1.0 + q * q);
    }
    switch (quadrant) {
        case 0: return z;
        case 1: return -z;
        // kPiLo is taken from z first, so pi's low part enters before kPi: pi - z here, and z - pi
        // in the default case.
        case 2: return kPi - (z - kPiLo);
        default: return (z - kPiLo) - kPi;
    }
}

}  // namespace kit
