#include "kit/backend/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using kit::FramePacer;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

TEST(FramePacerTest, DeadlinesAreASixtiethApartWithoutDrift) {
    FramePacer pacer;
    const FramePacer::Clock::time_point start{std::chrono::seconds(100)};
    EXPECT_EQ(pacer.NextDeadline(start), start);  // the first frame is shown at once
    FramePacer::Clock::time_point now = start;
    for (int frame = 1; frame <= 600; ++frame) {
        now = pacer.NextDeadline(now);  // the game is always ready just at the deadline
        EXPECT_EQ(now - start, nanoseconds(frame * 1'000'000'000LL / 60)) << frame;
    }
    EXPECT_EQ(now - start, std::chrono::seconds(10));
}

TEST(FramePacerTest, ASlowFrameIsMadeUpButAStallStartsTheClockAgain) {
    FramePacer pacer;
    const FramePacer::Clock::time_point start{std::chrono::seconds(100)};
    pacer.NextDeadline(start);
    // 100 ms late: the next deadlines stay on the old grid, so the game catches up.
    EXPECT_EQ(pacer.NextDeadline(start + milliseconds(116)) - start, nanoseconds(16'666'666));
    EXPECT_EQ(pacer.NextDeadline(start + milliseconds(117)) - start, nanoseconds(33'333'333));
    // More than a quarter second behind: shown at once, and the grid starts from there.
    const auto late = start + std::chrono::seconds(2);
    EXPECT_EQ(pacer.NextDeadline(late), late);
    EXPECT_EQ(pacer.NextDeadline(late) - late, nanoseconds(16'666'666));
}

}  // namespace
