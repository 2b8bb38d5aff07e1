// Sine, cosine and arc tangent computed by our own code, so that every build on every machine gives the same
// bits (the C library picks processor-specific variants at run time, which may differ in the last bit, and
// the play's positions and hit tests depend on these results). Only double +, -, *, / and the correctly
// rounded fma are used, with contraction off. Sine and cosine stay within one unit in the last place of the
// exact value, the arc tangent within 1.5.
//
// The arguments are reduced exactly against 1280 bits of 2/pi, so huge arguments are as well served as
// small ones; NaN and infinite arguments give NaN (sine, cosine) or follow the usual arc tangent rules.
#pragma once

namespace kit {

double Sin(double x);
double Cos(double x);
// The angle of (x, y) in radians, -pi to pi.
double Atan2(double y, double x);

}  // namespace kit
