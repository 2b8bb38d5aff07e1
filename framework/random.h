// The game's own generator: the standard Mersenne Twister keyed from the clock, made on the stack where a
// fresh unpredictable number is wanted (the seed of a live play, the start of the pause menu's animation).
// Its values are never replayed; the replay generator is kit::GetRandom.
#pragma once

#include <cstdint>

#include "kit/system/mt_random.h"

class Random {
public:
    static constexpr int kKeyWords = 50;

    // Keyed with 50 words of the run-time's rand() seeded from the clock's whole seconds
    // (kit::WallClockSeconds), so two generators made within one second give the same numbers.
    Random();

    void InitGenrand(uint32_t s);
    // The key-array seeding, over `length` words of key.
    void InitByArray(const uint32_t* key, int length);
    // A number from 0 to n - 1 (the next tempered word modulo n); n is 1 or more.
    uint32_t Next(uint32_t n);

private:
    void NextState();

    uint32_t state[kit::kMtStateWords] = {};
    int left = 1;      // words left before the next twist
    int initialised = 0;
    int nextWord = 0;  // index of the next word of `state` to temper
    uint32_t initKey[kKeyWords] = {};
};
