// The play's sine, cosine and arc tangent: angles in radians. Their results are the functions' own double
// values, not rounded to single precision; the arithmetic that uses them rounds (see play_real.h).
#pragma once

#include "kit/system/deterministic_trig.h"
#include "play/play_real.h"

inline PlayReal PlaySin(PlayReal radians) { return PlayReal(kit::Sin(radians.Raw())); }
inline PlayReal PlayCos(PlayReal radians) { return PlayReal(kit::Cos(radians.Raw())); }
inline PlayReal PlayAtan2(PlayReal y, PlayReal x) { return PlayReal(kit::Atan2(y.Raw(), x.Raw())); }
