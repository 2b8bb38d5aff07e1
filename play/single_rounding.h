// The play's arithmetic rounds every +, -, *, / and square root to single precision, exactly once, as the
// game has always computed: the exact result of the two double operands, rounded to a 24-bit significand
// (nearest, ties to even). Operands stay doubles, so a constant such as 0.3 or an unrounded sine enters at
// full precision.
//
// A plain (float)(a op b) rounds twice (to 53 bits, then to 24) and is wrong when an operand has more than
// 24 significant bits. We compute the double result with its exact error, round to odd at 53 bits (the
// last bit set when the result is inexact), then to float: rounding to odd first keeps the second rounding
// correct because 53 >= 24 + 2.
#pragma once

namespace play_math {

double RoundedAdd(double a, double b);
double RoundedSub(double a, double b);
double RoundedMul(double a, double b);
double RoundedDiv(double a, double b);
double RoundedSqrt(double a);

}  // namespace play_math
