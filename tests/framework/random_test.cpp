// The game's own generator is the standard one: checked against the standard library's engine and the
// reference key-array output.
#include "framework/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "kit/system/wall_clock.h"

namespace {

TEST(Random, InitGenrandMatchesTheStandardEngine) {
    Random random;
    random.InitGenrand(5489);
    std::mt19937 engine(5489);
    uint32_t word = 0;
    for (int i = 1; i <= 10000; ++i) {
        word = engine();
        ASSERT_EQ(random.Next(0xFFFFFFFFu), word % 0xFFFFFFFFu) << "word " << i;
    }
    EXPECT_EQ(word, 4123659995u);
}

struct KeyCase {
    std::vector<uint32_t> key;
    std::vector<uint32_t> words;
};

TEST(Random, InitByArrayMatchesTheReferenceOutput) {
    std::vector<uint32_t> fiftyWords(Random::kKeyWords);
    for (uint32_t i = 0; i < fiftyWords.size(); ++i) fiftyWords[i] = i;
    const std::vector<KeyCase> cases = {
        {{0x123, 0x234, 0x345, 0x456}, {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u}},
        {fiftyWords, {2806987780u, 2511178299u, 2423985974u, 3721361685u, 829413492u}},
    };
    for (const KeyCase& c : cases) {
        Random random;
        random.InitByArray(c.key.data(), static_cast<int>(c.key.size()));
        for (size_t i = 0; i < c.words.size(); ++i) {
            EXPECT_EQ(random.Next(0xFFFFFFFFu), c.words[i]) << "key of " << c.key.size() << ", word " << i;
        }
    }
}

TEST(Random, NextIsTheWordModuloTheBound) {
    std::vector<uint32_t> key(Random::kKeyWords);
    for (uint32_t i = 0; i < key.size(); ++i) key[i] = i;
    Random random;
    random.InitByArray(key.data(), Random::kKeyWords);
    // A live play's seed: modulo 8388607, not a mask of 23 bits.
    EXPECT_EQ(random.Next(0x7FFFFF), 5193042u);
}

// The clock's seconds key the run-time's rand(), whose first 50 words are the key array; a fixed clock makes
// every generator the same, whatever the time. The key's first and fiftieth words and the generator's first
// word are pinned, so a key of another length or from another source fails here too.
TEST(Random, IsKeyedByTheWallClocksSeconds) {
    struct Case {
        uint32_t seconds;
        uint32_t firstKeyWord, lastKeyWord;
        uint32_t firstWord;
    };
    const Case cases[] = {{0u, 1804289383u, 2038664370u, 174602730u},
                          {1700000000u, 280491303u, 2029156182u, 3400004439u},
                          {0xFFFFFFFFu, 254925627u, 682342477u, 182715398u}};
    for (const Case& c : cases) {
        kit::FixWallClockSeconds(c.seconds);
        Random fromClock;
        Random again;
        kit::FixWallClockSeconds(std::nullopt);
        std::srand(c.seconds);
        std::vector<uint32_t> key(Random::kKeyWords);
        for (uint32_t& word : key) word = static_cast<uint32_t>(std::rand());
        EXPECT_EQ(key.front(), c.firstKeyWord) << "clock " << c.seconds;
        EXPECT_EQ(key.back(), c.lastKeyWord) << "clock " << c.seconds;
        Random byHand;
        byHand.InitByArray(key.data(), Random::kKeyWords);
        for (int i = 0; i < 700; ++i) {
            const uint32_t word = byHand.Next(0xFFFFFFFFu);
            if (i == 0) EXPECT_EQ(word, c.firstWord) << "clock " << c.seconds;
            ASSERT_EQ(fromClock.Next(0xFFFFFFFFu), word) << "clock " << c.seconds << ", word " << i;
            ASSERT_EQ(again.Next(0xFFFFFFFFu), word) << "clock " << c.seconds << ", word " << i;
        }
    }
}

}  // namespace
