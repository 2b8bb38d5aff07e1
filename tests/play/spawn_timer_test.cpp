#include "play/spawn_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The reload a due timer takes at a frame in a mode.
int ReloadAt(int kind, int mode, int frame) {
    SpawnTimer timer = StartSpawnTimers()[kind];
    timer.counter = 0;
    EXPECT_TRUE(timer.Tick(mode, frame));
    return timer.counter;
}

TEST(SpawnTimerTest, ReloadsShortenWithTheFramesAndDependOnTheMode) {
    struct Case {
        int kind;
        int frame;
        int byMode[4];
    };
    const Case cases[] = {
        {0, 0, {45, 30, 90, 18}},    {0, 1200, {35, 23, 70, 14}},  {0, 6000, {12, 8, 24, 4}},
        {1, 0, {200, 133, 250, 100}}, {1, 1200, {160, 106, 200, 80}}, {1, 6000, {40, 26, 50, 20}},
        {2, 0, {120, 120, 120, 120}}, {2, 1200, {80, 80, 80, 80}},   {2, 6000, {45, 45, 45, 45}},
        {3, 0, {300, 300, 300, 300}}, {3, 1200, {280, 280, 280, 280}}, {3, 6000, {200, 200, 200, 200}},
        {4, 0, {180, 180, 180, 180}}, {4, 1200, {150, 150, 150, 150}}, {4, 6000, {60, 60, 60, 60}},
        // The minimum is reached at (base - minimum) x divisor and kept after.
        {0, 3960, {12, 8, 24, 4}},   {0, 3959, {13, 8, 26, 5}},   {2, 2250, {45, 45, 45, 45}},
        {3, 10800, {120, 120, 120, 120}}, {4, 4800, {60, 60, 60, 60}}, {1, 100000, {40, 26, 50, 20}},
    };
    for (const Case& c : cases) {
        for (int mode = 0; mode < 4; ++mode) {
            EXPECT_EQ(ReloadAt(c.kind, mode, c.frame), c.byMode[mode]) << "kind " << c.kind << " frame " << c.frame
                                                                        << " mode " << mode;
        }
    }
}

// Kinds 0, 2 and 3 fall due at once, 1 and 4 after 300 frames; a reload of c falls due again c + 1 frames on.
TEST(SpawnTimerTest, FirstDueFramesAndTheCountdown) {
    const int firstDue[kSpawnKinds] = {0, 300, 0, 0, 300};
    for (int kind = 0; kind < kSpawnKinds; ++kind) {
        SpawnTimer timer = StartSpawnTimers()[kind];
        std::vector<int> due;
        for (int frame = 0; frame <= 700 && due.size() < 3; ++frame) {
            if (timer.Tick(0, frame)) due.push_back(frame);
        }
        ASSERT_GE(due.size(), 2u) << kind;
        EXPECT_EQ(due[0], firstDue[kind]) << kind;
        EXPECT_EQ(due[1] - due[0], ReloadAt(kind, 0, due[0]) + 1) << kind;
    }
}

}  // namespace
