/*
 * Checks that TruncToInt drops the fraction toward zero whenever the truncated value fits in an
 * int, for example -0.7 gives 0. Every value outside that range, both infinities and NaN all give
 * INT_MIN.
 */
#include "framework/trunc_to_int.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

TEST(TruncToInt, TruncatesTowardZeroAndMapsEverythingElseToIntMin) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.7, 0},
        {0.0, 0},
        {2147483647.9, INT_MAX},
        {-2147483648.9, INT_MIN},
        {2147483648.0, INT_MIN},
        {-2147483649.0, INT_MIN},
        {1e300, INT_MIN},
        {inf, INT_MIN},
        {-inf, INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(ZUV::TruncToInt(c.value), c.expected) << c.value;
}

}  // namespace
