/*
 * Holds one process-wide Mersenne Twister. Its state is refilled in blocks: each twist renews all
 * 624 words, and their tempered forms are handed out one by one until the block runs out. Seeding
 * rebuilds the state and refills at once, so a sequence restarts exactly at every seed.
 */
#include "kit/system/mt_random.h"

#include <cassert>

namespace kit {
namespace {

constexpr uint32_t kDefaultSeed = 4357;

struct MtRandom {
    uint32_t mtState[kMtStateWords];
    uint32_t outputs[kMtStateWords];  // the tempered words of the last refill, given out in order
    int outputIndex;                  // kMtStateWords or more: the block is used up
    int seeded;
};

MtRandom generator{};

// Twists first and then tempers the whole block, so outputs always come from the state after the
// latest twist.
void MtRefill() {
    MtTwist(generator.mtState);
    for (int k = 0; k < kMtStateWords; ++k) generator.outputs[k] = MtTemper(generator.mtState[k]);
    generator.outputIndex = 0;
}

}  // namespace

void MtTwist(uint32_t* state) {
    constexpr int kShift = 397;
    constexpr int kN = kMtStateWords;
    auto twisted = [](uint32_t upper, uint32_t lower, uint32_t far) {
        const uint32_t y = (upper & 0x80000000u) | (lower & 0x7FFFFFFFu);
        return far ^ (y >> 1) ^ ((y & 1) ? 0x9908B0DFu : 0u);
    };
    int k = 0;
    // Words 0 to 226 draw on words 397 to 623, which have not been renewed yet. The next loop
    // wraps to indexes 0 to 395, which this same pass has already renewed.
    for (; k < kN - kShift; ++k) state[k] = twisted(state[k], state[k + 1], state[k + kShift]);
    for (; k < kN - 1; ++k) state[k] = twisted(state[k], state[k + 1], state[k + kShift - kN]);
    state[kN - 1] = twisted(state[kN - 1], state[0], state[kShift - 1]);
}

void MtSeed(uint32_t seed) {
    uint32_t s = seed;
    for (int i = 0; i < kMtStateWords; ++i) {
        // Each state word takes its top 16 bits from one congruential step and its low 16 bits
        // from the top half of the next step.
        uint32_t w = s & 0xFFFF0000u;
        s = 69069u * s + 1;
        w |= s >> 16;
        s = 69069u * s + 1;
        generator.mtState[i] = w;
    }
    generator.seeded = 1;
    MtRefill();
}

uint32_t MtNext() {
    if (!generator.seeded) MtSeed(kDefaultSeed);
    // Set to 0 by MtRefill and counted up to 624 here, so every 624 draws trigger one twist.
    if (generator.outputIndex >= kMtStateWords) MtRefill();
    return generator.outputs[generator.outputIndex++];
}

int SeedRandom(int seed) {
    MtSeed(static_cast<uint32_t>(seed));
    return 0;
}

int GetRandom(int max) {
    assert(max >= 0 && "GetRandom takes a maximum of 0 or more");
    const uint64_t r = MtNext();
    const uint64_t range = static_cast<uint32_t>(max) + 1u;
    // Scales the 32-bit word onto 0..max without division. Example: max 5 and r 0x80000000 give
    // (2^31 × 6) >> 32 = 3.
    return static_cast<int>((r * range) >> 32);
}

}  // namespace kit
