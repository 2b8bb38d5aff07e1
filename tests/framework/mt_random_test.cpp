// The replay generator, pinned word for word: replays of stored plays depend on every one of these values.
#include "kit/system/mt_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <vector>

namespace {

struct WordCase {
    uint32_t seed;
    std::map<int, uint32_t> words;  // 1-based index after the seeding -> word
};

TEST(MtRandom, WordsAfterSeedingMatchTheReferenceSequence) {
    const std::vector<WordCase> cases = {
        {4357, {{1, 2867219139u}, {2, 1585203162u}, {3, 3113124129u}, {4, 2953900839u}, {5, 2463794868u},
                {6, 3482265796u}, {624, 589403970u}, {625, 1044672925u}, {626, 1965277612u},
                {1000, 1030650439u}, {10000, 2296703863u}}},
        {0, {{1, 477480905u}, {2, 3667282373u}, {3, 2229421029u}}},
        {1, {{1, 3556162021u}, {2, 4012392791u}, {3, 221657543u}}},
        // The standard engine seeded 5489 starts 3499211612: this seeding is not the standard one.
        {5489, {{1, 3526893021u}, {2, 1211545710u}, {3, 1184872949u}}},
        {12345, {{1, 3490534064u}, {2, 556046109u}, {3, 1094189687u}}},
        {0xFFFFFFFFu, {{1, 1255396560u}}},
    };
    for (const WordCase& c : cases) {
        kit::SeedRandom(static_cast<int>(c.seed));
        const int last = c.words.rbegin()->first;
        for (int index = 1; index <= last; ++index) {
            const uint32_t word = kit::MtNext();
            auto expected = c.words.find(index);
            if (expected != c.words.end()) {
                EXPECT_EQ(word, expected->second) << "seed " << c.seed << " word " << index;
            }
        }
    }
}

// The same words through an independent twist: the standard engine restored from the state the early
// seeding makes (the stream form is the standard library's own: the 624 words, then the position).
TEST(MtRandom, AgreesWithTheStandardEngineStartedFromTheSameState) {
    const uint32_t seed = 4357;
    std::ostringstream text;
    uint32_t s = seed;
    for (int i = 0; i < kit::kMtStateWords; ++i) {
        uint32_t w = s & 0xFFFF0000u;
        s = 69069u * s + 1;
        w |= s >> 16;
        s = 69069u * s + 1;
        text << w << ' ';
    }
    text << kit::kMtStateWords;
    std::mt19937 engine;
    std::istringstream(text.str()) >> engine;
    kit::MtSeed(seed);
    for (int i = 1; i <= 10000; ++i) {
        ASSERT_EQ(kit::MtNext(), engine()) << "word " << i;
    }
}

struct DrawCase {
    int seed;
    std::vector<int> maxima;
    std::vector<int> expected;
};

TEST(MtRandom, GetRandomScalesOneWordPerDraw) {
    const std::vector<DrawCase> cases = {
        {12345, {460, 100, 360, 460, 460, 0, 1000, 255}, {374, 13, 91, 357, 12, 0, 666, 201}},
        {4357, {460, 460, 460, 460, 460}, {307, 170, 334, 317, 264}},
        {0, {360, 360, 360, 360, 360}, {40, 308, 187, 236, 240}},
        // The first frame of a play: the spawn step's discarded draw, a clear gem's height, radius and
        // angle, then the two discarded draws of the other kinds.
        {0, {460, 460, 100, 360, 460, 460}, {51, 393, 52, 236, 307, 115}},
        {4357, {460, 460, 100, 360, 460, 460}, {307, 170, 73, 248, 264, 373}},
        {8388606, {460, 460, 100, 360, 460, 460}, {263, 357, 73, 112, 306, 29}},
    };
    for (const DrawCase& c : cases) {
        kit::SeedRandom(c.seed);
        std::vector<int> drawn;
        for (int max : c.maxima) drawn.push_back(kit::GetRandom(max));
        EXPECT_EQ(drawn, c.expected) << "seed " << c.seed;
    }
}

TEST(MtRandom, GetRandomOfZeroStillTakesAWord) {
    kit::SeedRandom(4357);
    EXPECT_EQ(kit::GetRandom(0), 0);
    EXPECT_EQ(kit::MtNext(), 1585203162u);
}

TEST(MtRandom, LargestMaximumKeepsTheWholeRange) {
    kit::SeedRandom(4357);
    // floor(2867219139 * 2^31 / 2^32), no signed overflow in max + 1.
    EXPECT_EQ(kit::GetRandom(0x7FFFFFFF), static_cast<int>(2867219139u >> 1));
}

TEST(MtRandom, ReseedingRestartsTheSequence) {
    kit::SeedRandom(4357);
    for (int i = 0; i < 5; ++i) kit::MtNext();
    kit::SeedRandom(4357);
    EXPECT_EQ(kit::MtNext(), 2867219139u);
    // Also from the middle of a later block.
    for (int i = 0; i < 700; ++i) kit::MtNext();
    EXPECT_EQ(kit::SeedRandom(4357), 0);
    EXPECT_EQ(kit::MtNext(), 2867219139u);
}

}  // namespace
