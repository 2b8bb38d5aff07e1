// The magnitude of a play number (exact, like negation).
#pragma once

#include "play/play_real.h"

inline PlayReal Abs(PlayReal value) { return value < 0 ? -value : value; }
