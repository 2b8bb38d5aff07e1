// The replay generator: one process-wide Mersenne Twister whose sequence replays depend on. Seeded by the
// kit's start-up from its clock and by the play scene from the play's seed; nothing else in the kit draws.
#pragma once

#include <cstdint>

namespace kit {

int SeedRandom(int seed);
// A number from 0 to max (one 32-bit draw: floor(r * (max + 1) / 2^32)).
int GetRandom(int max);

}  // namespace kit
