// The play's single-precision arithmetic against the x87 unit set to 24-bit precision, which rounds the
// exact result of two doubles once to a 24-bit significand: the way the game's numbers have always come out.
#include "play/play_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#define VORLA_HAVE_X87 1
#endif

namespace {

enum class Op { Add, Sub, Mul, Div, Sqrt };

double Ours(Op op, double a, double b) {
    switch (op) {
        case Op::Add: return play_math::RoundedAdd(a, b);
        case Op::Sub: return play_math::RoundedSub(a, b);
        case Op::Mul: return play_math::RoundedMul(a, b);
        case Op::Div: return play_math::RoundedDiv(a, b);
        case Op::Sqrt: return play_math::RoundedSqrt(a);
    }
    return 0.0;
}

#ifdef VORLA_HAVE_X87
// Runs one operation on the x87 unit with its precision control at 24 bits.
class X87Single {
public:
    X87Single() {
        _FPU_GETCW(saved_);
        fpu_control_t single = (saved_ & ~_FPU_EXTENDED) | _FPU_SINGLE;
        _FPU_SETCW(single);
    }
    ~X87Single() { _FPU_SETCW(saved_); }

    double Run(Op op, double a, double b) const {
        volatile long double x = a;
        volatile long double y = b;
        volatile long double r = 0;
        switch (op) {
            case Op::Add: r = x + y; break;
            case Op::Sub: r = x - y; break;
            case Op::Mul: r = x * y; break;
            case Op::Div: r = x / y; break;
            case Op::Sqrt: r = __builtin_sqrtl(x); break;
        }
        return static_cast<double>(r);
    }

private:
    fpu_control_t saved_;
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// Constants and values of the kind the play computes with: pixel positions, speeds, sines, and the decimal
// constants that have more than 24 significant bits.
const std::vector<double>& PlayConstants() {
    static const std::vector<double> values = {
        0.3, 0.1, 0.2, 0.5, 0.8, 1.2, 1.5, 1.7, 2.0, 2.5, 11.5, 30.0, 57.295780181884766, 0.01745329238474369,
        3.141592653589793, 320.0, 240.0, 640.0, 480.0, 9000.0, 10000.0, 32.0 / 3.0, std::sin(1.0),
        std::cos(0.7), std::atan2(3.0, -4.0)};
    return values;
}

TEST(SingleRounding, MatchesTheX87UnitOnRandomAndPlayValues) {
    const X87Single x87;
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> pixel(-1000.0, 1000.0);
    std::uniform_real_distribution<double> small(-8.5, 8.5);
    const Op ops[] = {Op::Add, Op::Sub, Op::Mul, Op::Div, Op::Sqrt};
    int mismatches = 0;
    auto check = [&](Op op, double a, double b) {
        if (op == Op::Sqrt) a = std::fabs(a);
        const double expected = x87.Run(op, a, b);
        const double actual = Ours(op, a, b);
        if (!SameBits(expected, actual) && ++mismatches <= 5) {
            ADD_FAILURE() << "op " << static_cast<int>(op) << " a=" << a << " b=" << b << " x87=" << expected
                          << " ours=" << actual;
        }
    };
    for (int i = 0; i < 200000; ++i) {
        // Float-valued play numbers against full-precision constants, and full doubles against each other.
        const double f = static_cast<float>(i % 2 ? pixel(random) : small(random));
        const double c = PlayConstants()[i % PlayConstants().size()];
        const double d = pixel(random);
        for (Op op : ops) {
            check(op, f, c);
            check(op, c, f);
            check(op, d, pixel(random));
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(SingleRounding, TiesRoundToEvenLikeTheX87Unit) {
    const X87Single x87;
    // Sums that land exactly half-way between two floats, and just beside half-way: by a little, and by
    // almost one double step, where the nearest double is odd and the exact sum lies between it and half-way.
    const double ulp = std::ldexp(1.0, -23);
    const double almostAStep = std::ldexp(1.0, -52) - std::ldexp(1.0, -60);
    for (int k = 1; k < 2000; ++k) {
        const double base = 1.0 + k * ulp;
        for (double nudge : {0.0, std::ldexp(1.0, -60), -std::ldexp(1.0, -60), almostAStep, -almostAStep}) {
            const double half = ulp / 2 + nudge;
            for (Op op : {Op::Add, Op::Sub}) {
                EXPECT_TRUE(SameBits(x87.Run(op, base, half), Ours(op, base, half))) << k;
            }
        }
    }
}
#endif

// Results at the edges of the range, each the one correct rounding of the exact result (the same as the
// x87 unit's where there is one).
TEST(SingleRounding, EdgeCasesRoundOnceCorrectly) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        Op op;
        double a, b, expected;
    } cases[] = {
        {"a number over infinity", Op::Div, 1.0, inf, 0.0},
        {"a negative number over infinity", Op::Div, -1.0, inf, -0.0},
        {"a number over minus infinity", Op::Div, 3.0, -inf, -0.0},
        // Tiny dividends: the quotient's nearest double lies on a float tie, the exact quotient beside it.
        {"tiny operands, just above a tie", Op::Div, 0x0.8000007fffc8dp-1022, 0x0.7fffffffffc8dp-1022, 0x1.000002p+0},
        {"the same negated", Op::Div, -0x0.8000007fffc8dp-1022, 0x0.7fffffffffc8dp-1022, -0x1.000002p+0},
        {"tiny dividend, larger divisor", Op::Div, 0x0.8000007fffc8dp-1022, 0x1.ffffffffff234p-964, 0x1.000002p-60},
        {"tiny operands, just below a tie", Op::Div, 0x0.8000007fffc8cp-1022, 0x0.7fffffffffc8dp-1022, 1.0},
        {"tiny operands, exactly on a tie to even below", Op::Div, 0x0.8000008p-1022, 0x0.8p-1022, 1.0},
        {"tiny operands, exactly on a tie to even above", Op::Div, 0x0.8000018p-1022, 0x0.8p-1022, 0x1.000004p+0},
        {"the first case scaled into range", Op::Div, 0x1.000000ffff91ap-963, 0x1.ffffffffff234p-964, 0x1.000002p+0},
        {"tiny dividend, huge divisor", Op::Div, 0x1p-1000, 0x1p600, 0.0},
        {"zero dividend, huge divisor", Op::Div, -0.0, 0x1p1000, -0.0},
    };
    for (const auto& c : cases) {
        const double ours = Ours(c.op, c.a, c.b);
        EXPECT_TRUE(std::memcmp(&ours, &c.expected, sizeof ours) == 0) << c.what << ": " << std::hexfloat << ours;
#ifdef VORLA_HAVE_X87
        EXPECT_TRUE(SameBits(X87Single().Run(c.op, c.a, c.b), c.expected)) << c.what;
#endif
    }
}

TEST(SingleRounding, PlainDoubleRoundingIsNotEnoughForConstants) {
    // 1.7 has more than 24 significant bits: rounding a*1.7 first to double and then to float differs from
    // one rounding of the exact product for some float a. The helper must not take that shortcut.
    int differing = 0;
    for (int i = 1; i < 20000; ++i) {
        const double a = static_cast<float>(i * 0.000425);
        const double twice = static_cast<float>(a * 1.7);
        if (twice != play_math::RoundedMul(a, 1.7)) ++differing;
    }
    EXPECT_GT(differing, 0);
}

TEST(PlayReal, KeepsTheOrderOfOperationsItIsGiven) {
    const PlayReal s(static_cast<double>(3.7f));
    const PlayReal t(static_cast<double>(5.3f));
    const PlayReal left = (s * 1.2) * Sqrt(t);
    const PlayReal right = s * (1.2 * Sqrt(t));
    EXPECT_EQ(left.Raw(), play_math::RoundedMul(play_math::RoundedMul(s.Raw(), 1.2), play_math::RoundedSqrt(t.Raw())));
    EXPECT_EQ(right.Raw(), play_math::RoundedMul(s.Raw(), play_math::RoundedMul(1.2, play_math::RoundedSqrt(t.Raw()))));
    PlayReal x = 4;
    x += PlayReal(0.3);
    EXPECT_EQ(x.Raw(), static_cast<double>(4.3f));
    EXPECT_EQ((-x).Raw(), -x.Raw());
    EXPECT_LT(PlayReal(1), x);
}

TEST(SingleRounding, SpecialValuesPassThrough) {
    EXPECT_TRUE(std::isnan(play_math::RoundedDiv(0.0, 0.0)));
    EXPECT_TRUE(std::isinf(play_math::RoundedDiv(1.0, 0.0)));
    EXPECT_TRUE(std::isnan(play_math::RoundedSqrt(-1.0)));
    EXPECT_EQ(play_math::RoundedSqrt(0.0), 0.0);
    EXPECT_TRUE(std::isinf(play_math::RoundedMul(1e300, 1e300)));
}

}  // namespace
