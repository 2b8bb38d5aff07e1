#include "framework/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "kit/backend/headless/headless_backend.h"
#include "kit/input/input.h"

// Events read as {value, bit} in failure messages.
void PrintTo(const InputEvent& event, std::ostream* out) {
    *out << "{" << event.value << ", " << int{event.bit} << "}";
}

namespace {

constexpr uint32_t kDown = 0x1, kRight = 0x4, kZ = 0x10, kX = 0x20;

// Devices that hold, in every frame, the mask a script gives for it.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::HeadlessOptions options;
        options.devices = [this](int64_t frame, kit::DeviceState& out) { kit::HoldForMask(held(frame), out); };
        kit::SetBackend(kit::MakeHeadlessBackend(std::move(options)));
        kit::InitInputDevices();
    }
    void TearDown() override {
        kit::TermInputDevices();
        kit::SetBackend(nullptr);
    }
    // The devices move on to the next frame.
    static void NextFrame() { kit::GetBackend().Present(nullptr); }

    std::function<uint32_t(int64_t frame)> held = [](int64_t) { return 0u; };
};

// Down is held from before the input is made and let go at frame 6, X from before until frame 3, Z is
// pressed at 10 and let go at 12, and Right and Z go down together at 20.
uint32_t ScriptedMask(int64_t frame) {
    uint32_t mask = 0;
    if (frame < 6) mask |= kDown;
    if (frame < 3 || (frame >= 5 && frame < 8)) mask |= kX;
    if ((frame >= 10 && frame < 12) || frame >= 20) mask |= kZ;
    if (frame >= 20) mask |= kRight;
    return mask;
}

TEST_F(InputTest, RecordingKeepsTheStartMaskThenTheChangesOfItsLowBitsAndPlaysBackTheSameMasks) {
    constexpr int kFrames = 30;
    held = ScriptedMask;
    ZUV::Input live(5, true);
    std::vector<uint32_t> liveCurrent, livePrevious;
    for (int frame = 0; frame < kFrames; ++frame) {
        live.Update();
        liveCurrent.push_back(live.current);
        livePrevious.push_back(live.previous);
        NextFrame();
    }
    EXPECT_EQ(livePrevious[0], liveCurrent[0]) << "a key held at construction is no new press";
    const std::vector<InputEvent> expected = {
        {kDown | kX, 0}, {6, 0}, {10, 4}, {12, 4}, {20, 2}, {20, 4},
    };
    EXPECT_EQ(std::vector<InputEvent>(live.events.begin(), live.events.end()), expected);

    held = [](int64_t frame) { return frame % 2 ? 0xFFFFu : 0u; };  // the devices are not read
    ZUV::Input playback(5, false);
    playback.replaying = 1;
    playback.events.assign(live.events.begin(), live.events.end());
    for (int frame = 0; frame < kFrames; ++frame) {
        playback.Update();
        EXPECT_EQ(playback.current & 0x1F, liveCurrent[frame] & 0x1F) << "frame " << frame;
        EXPECT_EQ(playback.previous & 0x1F, livePrevious[frame] & 0x1F) << "frame " << frame;
        EXPECT_EQ(playback.current & ~0x1Fu, kX) << "bits above the recorded ones keep the start mask";
        NextFrame();
    }
    EXPECT_TRUE(playback.events.empty());
    EXPECT_EQ(playback.frame, static_cast<uint32_t>(kFrames));
}

TEST_F(InputTest, PlaybackTakesTheFirstEventAsTheStartMaskNeverAsAChange) {
    for (uint32_t start : {0u, kDown, kDown | kZ, 0x80000000u}) {
        SCOPED_TRACE(start);
        ZUV::Input input(5, false);
        input.replaying = 1;
        input.events = {{start, 0}, {2, 2}, {3, 52}};  // bit 52 stands for bit 20
        constexpr uint32_t kBit20 = 1u << 20;
        const uint32_t expected[] = {start, start, start ^ kRight, start ^ kRight ^ kBit20, start ^ kRight ^ kBit20};
        for (int frame = 0; frame < 5; ++frame) {
            const uint32_t before = frame == 0 ? start : expected[frame - 1];
            input.Update();
            EXPECT_EQ(input.current, expected[frame]) << "frame " << frame;
            EXPECT_EQ(input.previous, before) << "frame " << frame;
        }
    }
}

// Keys that change between the input's making and its first update are a change of frame 0: a play that Z
// started records one when Z is let go at once, and its playback must apply it at frame 0.
TEST_F(InputTest, AChangeAtFrameZeroIsRecordedAndPlayedBackAtFrameZero) {
    struct Case {
        const char* what;
        uint32_t atMaking;  // held while the input is made
        uint32_t after;     // held from the first update on
        std::vector<InputEvent> events;
    };
    const Case cases[] = {
        {"Z let go at once", kZ, 0, {{kZ, 0}, {0, 4}}},
        {"down pressed at once", 0, kDown, {{0, 0}, {0, 0}}},
        {"Z let go and right pressed", kZ, kRight, {{kZ, 0}, {0, 2}, {0, 4}}},
    };
    constexpr int kFrames = 4;
    for (const Case& c : cases) {
        bool made = false;
        held = [&c, &made](int64_t) { return made ? c.after : c.atMaking; };
        NextFrame();
        ZUV::Input live(5, true);
        made = true;
        NextFrame();
        std::vector<uint32_t> liveMasks;
        for (int frame = 0; frame < kFrames; ++frame) {
            live.Update();
            liveMasks.push_back(live.previous);
            liveMasks.push_back(live.current);
        }
        EXPECT_EQ(std::vector<InputEvent>(live.events.begin(), live.events.end()), c.events) << c.what;

        ZUV::Input playback(5, false);
        playback.replaying = 1;
        playback.events.assign(live.events.begin(), live.events.end());
        std::vector<uint32_t> playedMasks;
        for (int frame = 0; frame < kFrames; ++frame) {
            playback.Update();
            playedMasks.push_back(playback.previous);
            playedMasks.push_back(playback.current);
        }
        EXPECT_EQ(playedMasks, liveMasks) << c.what << " (previous and current, frame by frame)";
    }
}

TEST_F(InputTest, OnlyALiveInputNotesItsStartAndOnlyARecordingOneAddsChanges) {
    held = ScriptedMask;
    ZUV::Input menu(16, false);
    ZUV::Input emptyPlayback(5, false);
    emptyPlayback.replaying = 1;
    for (int frame = 0; frame < 15; ++frame) {
        menu.Update();
        emptyPlayback.Update();
        NextFrame();
    }
    ASSERT_EQ(menu.events.size(), 1u);
    EXPECT_EQ(menu.events.front(), (InputEvent{kDown | kX, 0}));
    EXPECT_TRUE(emptyPlayback.events.empty()) << "a playback without events must stay without events";
}

TEST_F(InputTest, HoldCountersCountHeldUpdatesAndWrapAtTheirTypesLimits) {
    held = [](int64_t frame) { return frame < 40 ? kZ : 0u; };
    ZUV::Input input(16, false);
    for (int frame = 1; frame <= 40; ++frame) {
        input.Update();
        NextFrame();
        ASSERT_EQ(input.holdFrames[4], frame);
        ASSERT_EQ(input.anyHoldFrames, frame);
        ASSERT_EQ(input.holdFrames[0], 0);
    }
    input.Update();
    EXPECT_EQ(input.holdFrames[4], 0);
    EXPECT_EQ(input.anyHoldFrames, 0);

    held = [](int64_t) { return kZ; };
    NextFrame();
    input.holdFrames[4] = 65535;
    input.anyHoldFrames = 32767;
    input.Update();
    EXPECT_EQ(input.holdFrames[4], 0);
    EXPECT_EQ(input.anyHoldFrames, -32768);
}

}  // namespace
