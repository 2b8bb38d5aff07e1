/*
 * Seeds a Mersenne Twister from rand() words through the key-array seeding; Next twists the state
 * when its words run out, then tempers one word and reduces it below n.
 */
#include "framework/random.h"

#include <cassert>
#include <cstdlib>

#include "kit/system/wall_clock.h"

namespace {
constexpr int kStateWords = kit::kMtStateWords;
}

Random::Random() {
    std::srand(kit::WallClockSeconds());
    for (uint32_t& word : initKey) word = static_cast<uint32_t>(std::rand());
    InitByArray(initKey, kKeyWords);
}

void Random::InitGenrand(uint32_t s) {
    state[0] = s;
    for (int i = 1; i < kStateWords; ++i) {
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + static_cast<uint32_t>(i);
    }
    left = 1;
    initialised = 1;
}

void Random::InitByArray(const uint32_t* key, int length) {
    InitGenrand(19650218u);
    int i = 1;
    int j = 0;
    // Runs the larger of the state size and the key length times, so every state word is mixed and
    // the key wraps around as needed.
    for (int k = (kStateWords > length ? kStateWords : length); k > 0; --k) {
        state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1664525u)) + key[j] +
                   static_cast<uint32_t>(j);
        ++i;
        ++j;
        if (i >= kStateWords) {
            state[0] = state[kStateWords - 1];
            i = 1;
        }
        if (j >= length) j = 0;
    }
    for (int k = kStateWords - 1; k > 0; --k) {
        state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1566083941u)) -
                   static_cast<uint32_t>(i);
        ++i;
        if (i >= kStateWords) {
            state[0] = state[kStateWords - 1];
            i = 1;
        }
    }
    // Setting the top bit keeps the state from being all zero.
    state[0] = 0x80000000u;
    left = 1;
    initialised = 1;
}

void Random::NextState() {
    // A generator that was never seeded falls back to the fixed seed 5489.
    if (!initialised) InitGenrand(5489u);
    left = kStateWords;
    nextWord = 0;
    kit::MtTwist(state);
}

uint32_t Random::Next(uint32_t n) {
    assert(n != 0 && "Random::Next takes a bound of 1 or more");
    // Seeding leaves left at 1, so the first call twists; after that, one twist serves kStateWords
    // calls.
    if (--left == 0) NextState();
    return kit::MtTemper(state[nextWord++]) % n;
}
