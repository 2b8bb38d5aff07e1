// The replay generator: one process-wide Mersenne Twister whose sequence replays depend on. Seeded by the
// kit's start-up from its clock and by the play scene from the play's seed; nothing else in the kit draws.
//
// Its seeding is the generator's early reference one (each state word from two steps of the congruential
// generator 69069 s + 1), not the standard engine's; the twist and the tempering are the standard ones.
#pragma once

#include <cstdint>

namespace kit {

// Seeds the generator (the seed taken as unsigned) and restarts its sequence. Gives 0.
int SeedRandom(int seed);
// A number from 0 to max (one 32-bit draw: floor(r * (max + 1) / 2^32)). Every call takes exactly one
// word, GetRandom(0) too.
int GetRandom(int max);

// The generator's steps under those two: seeding, and the next tempered word. A draw before any seeding
// seeds with 4357 first.
void MtSeed(uint32_t seed);
uint32_t MtNext();

// The standard twist and tempering, shared with the game's own generator. The twist renews the 624
// words in place: words from 227 on combine with words already renewed, the last pairs with the new first.
constexpr int kMtStateWords = 624;
void MtTwist(uint32_t* state);
constexpr uint32_t MtTemper(uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

}  // namespace kit
