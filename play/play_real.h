// PlayReal: the number type of everything on the play field. It holds a double and rounds the result of
// every +, -, *, / and square root to single precision (see single_rounding.h), so recorded replays play
// back the same. There is no implicit way back to double: Raw() is for drawing calls, and conversions to
// integers go through the one truncation helper. Write play expressions in the order and grouping the game's
// rules give them; (a * b) * c and a * (b * c) round differently.
#pragma once

#include <compare>
#include <concepts>

#include "play/single_rounding.h"

class PlayReal {
public:
    constexpr PlayReal() = default;
    constexpr PlayReal(int value) : value_(value) {}  // exact
    constexpr explicit PlayReal(double value) : value_(value) {}
    // A floating value never becomes a PlayReal by accident (it would pass through the int constructor).
    template <std::floating_point F>
    PlayReal(F) = delete;

    constexpr double Raw() const { return value_; }

    friend PlayReal operator+(PlayReal a, PlayReal b) { return PlayReal(play_math::RoundedAdd(a.value_, b.value_)); }
    friend PlayReal operator-(PlayReal a, PlayReal b) { return PlayReal(play_math::RoundedSub(a.value_, b.value_)); }
    friend PlayReal operator*(PlayReal a, PlayReal b) { return PlayReal(play_math::RoundedMul(a.value_, b.value_)); }
    friend PlayReal operator/(PlayReal a, PlayReal b) { return PlayReal(play_math::RoundedDiv(a.value_, b.value_)); }
    // A double operand (a constant such as 0.3, or a sine) enters at full precision.
    friend PlayReal operator+(PlayReal a, double b) { return a + PlayReal(b); }
    friend PlayReal operator-(PlayReal a, double b) { return a - PlayReal(b); }
    friend PlayReal operator*(PlayReal a, double b) { return a * PlayReal(b); }
    friend PlayReal operator/(PlayReal a, double b) { return a / PlayReal(b); }
    friend PlayReal operator+(double a, PlayReal b) { return PlayReal(a) + b; }
    friend PlayReal operator-(double a, PlayReal b) { return PlayReal(a) - b; }
    friend PlayReal operator*(double a, PlayReal b) { return PlayReal(a) * b; }
    friend PlayReal operator/(double a, PlayReal b) { return PlayReal(a) / b; }

    PlayReal& operator+=(PlayReal other) { return *this = *this + other; }
    PlayReal& operator-=(PlayReal other) { return *this = *this - other; }
    PlayReal& operator*=(PlayReal other) { return *this = *this * other; }
    PlayReal& operator/=(PlayReal other) { return *this = *this / other; }

    // Exact operations.
    constexpr PlayReal operator-() const { return PlayReal(-value_); }
    friend constexpr auto operator<=>(PlayReal a, PlayReal b) { return a.value_ <=> b.value_; }
    friend constexpr bool operator==(PlayReal a, PlayReal b) { return a.value_ == b.value_; }

private:
    double value_ = 0.0;
};

inline PlayReal Sqrt(PlayReal value) { return PlayReal(play_math::RoundedSqrt(value.Raw())); }
// The magnitude (exact, like negation).
inline PlayReal Abs(PlayReal value) { return value < 0 ? -value : value; }
