// The play's own sine, cosine and arc tangent: accurate against the long double functions over the ranges
// the play uses and far beyond, right at the special values, and pinned to the bit, since recorded replays
// depend on every bit they give.
#include "kit/system/deterministic_trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "play/play_trig.h"

namespace {

// The distance of got from the long double reference, in units of the last place of the double result.
double UlpError(double got, long double reference) {
    const double nearest = static_cast<double>(reference);
    const double ulp = std::nextafter(std::fabs(nearest), INFINITY) - std::fabs(nearest);
    return static_cast<double>(std::fabs(static_cast<long double>(got) - reference) / ulp);
}

uint64_t Bits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct Range {
    const char* what;
    double low;
    double high;
};

TEST(DeterministicTrig, SineAndCosineStayWithinOneUlpOverEveryRange) {
    const Range ranges[] = {
        {"an octant", -0.78, 0.78},           {"a turn", -7.0, 7.0},
        {"a long-running pulse", 0.0, 1e7},   {"degrees taken as radians", -400.0, 400.0},
        {"huge", -1e300, 1e300},
    };
    std::mt19937_64 random(7);
    for (const Range& range : ranges) {
        std::uniform_real_distribution<double> pick(range.low, range.high);
        double worstSin = 0;
        double worstCos = 0;
        for (int i = 0; i < 100000; ++i) {
            const double x = pick(random);
            worstSin = std::max(worstSin, UlpError(kit::Sin(x), sinl(x)));
            worstCos = std::max(worstCos, UlpError(kit::Cos(x), cosl(x)));
        }
        EXPECT_LT(worstSin, 1.0) << range.what;
        EXPECT_LT(worstCos, 1.0) << range.what;
    }
}

TEST(DeterministicTrig, ArgumentsNearMultiplesOfHalfPiKeepTheirPrecision) {
    // The doubles nearest to k pi/2 leave a tiny remainder that a short reduction would lose.
    for (int k = 1; k < 2000; ++k) {
        const double x = static_cast<double>(k * (3.141592653589793238462643383279L / 2));
        EXPECT_LT(UlpError(kit::Sin(x), sinl(x)), 1.0) << k;
        EXPECT_LT(UlpError(kit::Cos(x), cosl(x)), 1.0) << k;
    }
    // The hardest case below 2^1024 of the classic reduction literature.
    const double hard = 0x1.6ac5b262ca1ffp+849;
    EXPECT_LT(UlpError(kit::Sin(hard), sinl(hard)), 1.0);
}

TEST(DeterministicTrig, ArcTangentStaysWithinOneAndAHalfUlpInEveryQuadrant) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> pixel(-700.0, 700.0);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    double worst = 0;
    for (int i = 0; i < 200000; ++i) {
        const double y = i % 2 ? pixel(random) : unit(random);
        const double x = i % 3 ? pixel(random) : unit(random) * 1e-3;
        worst = std::max(worst, UlpError(kit::Atan2(y, x), atan2l(y, x)));
    }
    EXPECT_LT(worst, 1.5);
}

TEST(DeterministicTrig, SpecialValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double pi = 3.141592653589793;
    struct Case {
        double got;
        double want;
    };
    const Case cases[] = {
        {kit::Sin(0.0), 0.0},           {kit::Cos(0.0), 1.0},
        {kit::Atan2(0.0, 1.0), 0.0},    {kit::Atan2(0.0, -1.0), pi},
        {kit::Atan2(-0.0, -1.0), -pi},  {kit::Atan2(1.0, 0.0), pi / 2},
        {kit::Atan2(-1.0, 0.0), -pi / 2}, {kit::Atan2(0.0, 0.0), 0.0},
        {kit::Atan2(1.0, 1.0), pi / 4}, {kit::Atan2(1.0, -1.0), 3 * pi / 4},
        {kit::Atan2(-1.0, -1.0), -3 * pi / 4}, {kit::Atan2(inf, inf), pi / 4},
        {kit::Atan2(1.0, -inf), pi},    {kit::Atan2(-inf, 5.0), -pi / 2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    EXPECT_TRUE(std::signbit(kit::Sin(-0.0)));
    EXPECT_TRUE(std::signbit(kit::Atan2(-0.0, 1.0)));
    EXPECT_TRUE(std::isnan(kit::Sin(inf)));
    EXPECT_TRUE(std::isnan(kit::Cos(-inf)));
    EXPECT_TRUE(std::isnan(kit::Sin(nan)));
    EXPECT_TRUE(std::isnan(kit::Atan2(nan, 1.0)));
    EXPECT_TRUE(std::isnan(kit::Atan2(1.0, nan)));
}

TEST(DeterministicTrig, SymmetriesHoldExactly) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> pick(-1e4, 1e4);
    for (int i = 0; i < 10000; ++i) {
        const double x = pick(random);
        const double y = pick(random);
        EXPECT_EQ(kit::Sin(-x), -kit::Sin(x));
        EXPECT_EQ(kit::Cos(-x), kit::Cos(x));
        EXPECT_EQ(kit::Atan2(-y, x), -kit::Atan2(y, x));
    }
}

// Replays recorded by this build depend on these bits: a change here is a change of the game's rules.
TEST(DeterministicTrig, ResultsArePinnedToTheBit) {
    struct Pin {
        double got;
        uint64_t bits;
    };
    const Pin pins[] = {
        {kit::Sin(1.0), 0x3FEAED548F090CEEULL},
        {kit::Cos(1.0), 0x3FE14A280FB5068CULL},
        {kit::Sin(0.5), 0x3FDEAEE8744B05F0ULL},
        {kit::Cos(0.5), 0x3FEC1528065B7D50ULL},
        {kit::Sin(-2.5), 0xBFE326AF0DCFCAB0ULL},
        {kit::Cos(-2.5), 0xBFE9A2F7EF858B7DULL},
        {kit::Sin(710.0), 0x3F0F9BD0303F6FAFULL},
        {kit::Sin(1e22), 0xBFEB453AB76BF397ULL},
        {kit::Cos(1e22), 0x3FE0BE2CEF01C8F4ULL},
        {kit::Atan2(1.0, 1.5), 0x3FE2D0EAD6066395ULL},
        {kit::Atan2(-2.5, 1.5), 0xBFF07C6C6947A6A8ULL},
        {kit::Atan2(0.5, 1.5), 0x3FD4978FA3269EE1ULL},
    };
    for (size_t i = 0; i < std::size(pins); ++i) EXPECT_EQ(Bits(pins[i].got), pins[i].bits) << i;
}

TEST(DeterministicTrig, PlayWrappersHandBackTheUnroundedResults) {
    // The results are not rounded to single precision; only the arithmetic that uses them is.
    EXPECT_EQ(PlaySin(PlayReal(1.0)).Raw(), kit::Sin(1.0));
    EXPECT_EQ(PlayCos(PlayReal(1.0)).Raw(), kit::Cos(1.0));
    EXPECT_EQ(PlayAtan2(PlayReal(3.0), PlayReal(-4.0)).Raw(), kit::Atan2(3.0, -4.0));
    EXPECT_NE(PlaySin(PlayReal(1.0)).Raw(), static_cast<double>(static_cast<float>(kit::Sin(1.0))));
}

}  // namespace
