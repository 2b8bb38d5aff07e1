/*
 * Tests how Animation steps through its frames as Draw is called once per frame. The fixture makes
 * solid 4x4 images of distinct colours, draws at a fixed point and reads the colour there to tell
 * which frame was shown. Draw's loop argument chooses between wrapping with a loop count and
 * playing once to hold the last frame. The frame time sets how many calls a frame lasts, and a
 * FrameRange narrows the frames used. Copying, empty animations, NaN frame times and a missing
 * context are covered too.
 */
#include "framework/animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/graphics/images.h"
#include "tests/framework/test_pictures.h"

namespace {

constexpr int kFrames = 16;
const ZUV::Position kAt{100, 100, 0};

class AnimationTest : public testing::Test {
protected:
    AnimationTest() {
        for (int i = 0; i < kFrames; ++i) {
            const uint32_t colour = FrameColour(i);
            frameImages.push_back(MakeImage(4, 4, [colour](int, int) { return colour; }));
        }
    }
    ~AnimationTest() override { kit::InitGraph(); }

    // Frame i has (i + 1) * 0x0F in each channel and full alpha, so frames 0-15 run from 0x0F to
    // 0xF0 and no two match.
    static uint32_t FrameColour(int i) { return 0xFF000000u | static_cast<uint32_t>(i + 1) * 0x0F0F0Fu; }

    Animation Filled(int count) const {
        Animation animation;
        for (int i = 0; i < count; ++i) animation.frames.push_back(frameImages[i]);
        return animation;
    }

    // The frame a Draw call showed (by its colour at the centre), or -1 when nothing was drawn there.
    int Shown(Animation& animation, int loop, double frameTime, const FrameRange& range = {}) {
        // Every call of Shown draws once and so advances the animation; a run of Shown results is
        // the frame sequence.
        const Screen screen = ScreenAfter([&] { animation.Draw(range, kAt, loop, frameTime, 0.0, 1.0); });
        const uint32_t pixel = ScreenPixel(screen, 100, 100);
        for (int i = 0; i < kFrames; ++i) {
            if (pixel == FrameColour(i)) return i;
        }
        return -1;
    }

    std::vector<int> frameImages;
};

TEST_F(AnimationTest, LoopModeShowsEveryFrameThenWrapsCountingALoop) {
    Animation animation = Filled(kFrames);
    // With frame time 1 each call shows the next frame. The wrap is counted on the call that shows
    // the last frame, so loops becomes 1 at call 16, and the 17th call shows frame 0 and leaves
    // the index at 1.
    for (int call = 1; call <= kFrames; ++call) {
        EXPECT_EQ(Shown(animation, 1, 1.0), call - 1) << "call " << call;
        EXPECT_EQ(animation.loops, call == kFrames ? 1 : 0) << "call " << call;
    }
    EXPECT_EQ(Shown(animation, 1, 1.0), 0);
    EXPECT_EQ(animation.index, 1u);

    // A longer frame time holds each frame for that many calls, round after round.
    Animation slow = Filled(2);
    std::vector<int> shown;
    for (int call = 0; call < 10; ++call) shown.push_back(Shown(slow, 1, 3.0));
    // Frame time 3 holds each of the two frames for three calls. The wrap is counted when frame
    // 1's run ends at call 6; frame 1 starts again at call 10, so loops is still 1.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 1, 1, 1, 0, 0, 0, 1}));
    EXPECT_EQ(slow.loops, 1);
}

TEST_F(AnimationTest, PlayOnceAdvancesEveryFrameTimeAndHoldsTheLastFrame) {
    Animation animation = Filled(kFrames);
    for (int call = 1; call <= 40; ++call) {
        // Frame time 2 makes each frame last two calls, so frame 15 first shows at call 31 and is
        // then held; in this mode loops stays 0.
        const int expected = call >= 31 ? 15 : (call - 1) / 2;
        EXPECT_EQ(Shown(animation, 0, 2.0), expected) << "call " << call;
    }
    EXPECT_EQ(animation.loops, 0);
    EXPECT_EQ(animation.Draw({}, kAt, 0, 2.0, 0.0, 1.0), 0);
}

TEST_F(AnimationTest, CopyKeepsTheFrameOrderButStartsItsCountersAndContextAfresh) {
    Animation source = Filled(kFrames);
    // After 21 calls the source has looped once and is part-way into its second round.
    for (int call = 0; call < 21; ++call) source.Draw({}, kAt, 1, 1.0, 0.0, 1.0);
    source.drawControl->extraScale = 5.0;
    ASSERT_EQ(source.loops, 1);
    // The copy takes the frame list as it stands but starts with zero counters, a zero index and
    // timer, and a new context. Its first draw shows frame 5.
    Animation copy(source);
    EXPECT_EQ(copy.frames, source.frames);
    EXPECT_EQ(copy.loops, 0);
    EXPECT_EQ(copy.index, 0u);
    EXPECT_EQ(copy.timer, 0.0);
    ASSERT_NE(copy.drawControl.get(), nullptr);
    // A separate context, so the source's extraScale of 5.0 does not carry over.
    EXPECT_NE(copy.drawControl.get(), source.drawControl.get());
    EXPECT_EQ(copy.drawControl->extraScale, 0.0);
    EXPECT_EQ(Shown(copy, 1, 1.0), 5);
}

TEST_F(AnimationTest, RangesLimitTheFramesShown) {
    struct Case {
        const char* what;
        int loop;
        FrameRange range;
        std::vector<int> shown;
        int loopsAfter;
    };
    // Looping plays from first to last - 1, and playing once plays from first to last. For
    // example, {2, 5, 0} loops 2, 3, 4 and counts two loops in seven calls. A last past the
    // frames, or a first beyond the last, drops the range and uses all eight frames. Looping
    // allows a last equal to the frame count, and playing once does not.
    const std::vector<Case> cases = {
        {"loop from first to last - 1", 1, {2, 5, 0}, {2, 3, 4, 2, 3, 4, 2}, 2},
        {"play once from first to last, last held", 0, {1, 3, 0}, {1, 2, 3, 3, 3}, 0},
        {"in force through the spare word alone", 1, {0, 0, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 0}, 1},
        {"last beyond the frames counts as none", 1, {1, 9, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 0}, 1},
        {"first beyond last counts as none", 0, {5, 4, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 7}, 0},
        {"first equal to last holds that frame", 0, {3, 3, 0}, {3, 3, 3}, 0},
        {"a last of 1 loops the first frame alone", 1, {0, 1, 0}, {0, 0, 0}, 3},
        {"looping, last may be the number of frames", 1, {6, 8, 0}, {6, 7, 6, 7, 6}, 2},
        {"played once, last must stay below the number of frames", 0, {6, 8, 0}, {0, 1, 2, 3, 4}, 0},
    };
    for (const Case& c : cases) {
        Animation animation = Filled(8);
        std::vector<int> shown;
        for (size_t call = 0; call < c.shown.size(); ++call) shown.push_back(Shown(animation, c.loop, 1.0, c.range));
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(animation.loops, c.loopsAfter) << c.what;
    }
}

TEST_F(AnimationTest, FrameTimeThatIsNotANumberNeverAdvances) {
    Animation animation = Filled(4);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With a NaN frame time the frame never changes: frame 0 shows on every call.
    for (int call = 0; call < 3; ++call) EXPECT_EQ(Shown(animation, 1, nan), 0);
    EXPECT_EQ(animation.index, 0u);
}

TEST_F(AnimationTest, AnimationWithoutFramesDrawsNothingAndStaysPut) {
    Animation empty;
    for (int loop : {0, 1}) {
        // With no frames nothing reaches the screen and Draw returns 0 in both modes; index and
        // timer stay at zero.
        EXPECT_EQ(Shown(empty, loop, 1.0), -1);
        EXPECT_EQ(empty.Draw({}, kAt, loop, 1.0, 0.0, 1.0), 0);
    }
    EXPECT_EQ(empty.index, 0u);
    EXPECT_EQ(empty.timer, 0.0);
}

TEST_F(AnimationTest, DrawingWithoutAContextThrows) {
    Animation animation = Filled(2);
    // An empty shared_object as drawControl makes Draw throw nullptr_exception.
    animation.drawControl = ZUV::shared_object<ZUV::DrawControl>();
    EXPECT_THROW(animation.Draw({}, kAt, 1, 1.0, 0.0, 1.0), ZUV::detail::nullptr_exception);
}

}  // namespace
