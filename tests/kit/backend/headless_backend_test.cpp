/*
 * Tests the headless backend, where each Present ends one frame and everything else follows the
 * frame count. The window closes after a set number of frames, the clock and the date advance only
 * with the frames, devices are asked for their state once per frame, and each Present pulls one
 * frame's worth of sound from an open audio source. A question box returns a preset answer, and No
 * when none is set.
 */
#include "kit/backend/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kit::Backend;
using kit::DeviceState;
using kit::HeadlessOptions;

// A blank full-size screen. These tests only need Present to end a frame, not to show anything.
const uint32_t kPixels[kit::kScreenWidth * kit::kScreenHeight] = {};

TEST(HeadlessBackendTest, TheWindowClosesAfterTheGivenNumberOfFrames) {
    // With 0 the window is already closed right after OpenWindow, so the inner loop never runs.
    for (int64_t closeAfter : {0, 1, 5}) {
        HeadlessOptions options;
        options.closeAfterFrames = closeAfter;
        auto backend = kit::MakeHeadlessBackend(options);
        ASSERT_EQ(backend->OpenWindow({"t", true}), 0);
        for (int64_t frame = 0; frame < closeAfter; ++frame) {
            EXPECT_FALSE(backend->WindowClosed()) << closeAfter << " " << frame;
            backend->Present(kPixels);
            backend->PumpEvents();
        }
        EXPECT_TRUE(backend->WindowClosed()) << closeAfter;
    }
    // Default options have no frame limit: after 1000 frames the window is still open and still
    // active.
    auto endless = kit::MakeHeadlessBackend();
    endless->OpenWindow({"t", false});
    for (int i = 0; i < 1000; ++i) endless->Present(kPixels);
    EXPECT_FALSE(endless->WindowClosed());
    EXPECT_TRUE(endless->WindowActive());
}

TEST(HeadlessBackendTest, TheQuestionGetsThePresetAnswerNoByDefault) {
    EXPECT_EQ(kit::MakeHeadlessBackend()->AskQuestion("q", "c"), kit::kAnswerNo);
    for (int answer : {kit::kAnswerYes, kit::kAnswerCancel}) {
        HeadlessOptions options;
        options.answer = answer;
        EXPECT_EQ(kit::MakeHeadlessBackend(options)->AskQuestion("q", "c"), answer);
    }
}

TEST(HeadlessBackendTest, TheClockMovesOnlyWithTheFrames) {
    auto backend = kit::MakeHeadlessBackend();
    backend->OpenWindow({"t", true});
    std::vector<uint64_t> times;
    for (int frame = 0; frame <= 60; ++frame) {
        times.push_back(backend->Milliseconds());
        EXPECT_EQ(backend->Milliseconds(), times.back());  // standing still within a frame
        backend->Present(kPixels);
    }
    EXPECT_EQ(times[0], 0u);
    // The default clock gives 1000 * frames / 60, cut down to whole milliseconds. Frame 2 gives
    // 33.33, read as 33, and frame 60 lands exactly on 1000.
    EXPECT_EQ(times[1], 16u);
    EXPECT_EQ(times[2], 33u);
    EXPECT_EQ(times[3], 50u);
    EXPECT_EQ(times[60], 1000u);

    HeadlessOptions options;
    // A custom clock is handed the frame count. Here 0 frames gives 5000, and one Present gives
    // 5010.
    options.clock = [](int64_t frames) { return static_cast<uint64_t>(5000 + frames * 10); };
    auto set = kit::MakeHeadlessBackend(options);
    EXPECT_EQ(set->Milliseconds(), 5000u);
    set->Present(kPixels);
    EXPECT_EQ(set->Milliseconds(), 5010u);
}

TEST(HeadlessBackendTest, TheDateMovesOnWithTheClockAcrossEveryBoundary) {
    struct Case {
        kit::DateTimeRecord start;
        uint64_t milliseconds;
        kit::DateTimeRecord expected;
    };
    // The cases cross each boundary: 999 ms stays in the same second, 61000 ms moves one minute
    // and one second, and there is a year end, the leap day of 2012, and 2013's February, which
    // goes straight to March 1.
    const Case cases[] = {
        {{2000, 1, 1, 0, 0, 0}, 0, {2000, 1, 1, 0, 0, 0}},
        {{2000, 1, 1, 0, 0, 0}, 999, {2000, 1, 1, 0, 0, 0}},
        {{2000, 1, 1, 0, 0, 0}, 61000, {2000, 1, 1, 0, 1, 1}},
        {{2011, 12, 31, 23, 59, 59}, 1000, {2012, 1, 1, 0, 0, 0}},
        {{2012, 2, 28, 23, 59, 59}, 1000, {2012, 2, 29, 0, 0, 0}},
        {{2013, 2, 28, 23, 59, 59}, 1000, {2013, 3, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        HeadlessOptions options;
        options.startDate = c.start;
        // The clock ignores the frame count, so the date is the start date plus exactly these
        // milliseconds.
        options.clock = [ms = c.milliseconds](int64_t) { return ms; };
        const kit::DateTimeRecord d = kit::MakeHeadlessBackend(options)->LocalDateTime();
        const kit::DateTimeRecord& e = c.expected;
        EXPECT_TRUE(d.year == e.year && d.month == e.month && d.day == e.day && d.hour == e.hour &&
                    d.minute == e.minute && d.second == e.second)
            << c.start.year << "-" << c.start.month << "-" << c.start.day << " +" << c.milliseconds << "ms gave "
            << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << d.minute << ":" << d.second;
    }
}

TEST(HeadlessBackendTest, DevicesAreAskedOncePerFrameAndEveryReadSeesThatState) {
    std::vector<int64_t> asked;
    HeadlessOptions options;
    // The callback runs at most once per frame. Its frame argument lets the test tell which frame
    // each read belongs to.
    options.devices = [&](int64_t frame, DeviceState& out) {
        asked.push_back(frame);
        out.keys[0x2C] = frame % 2 == 0;  // Z held on even frames
        out.pad.buttons = static_cast<uint32_t>(frame);
    };
    auto backend = kit::MakeHeadlessBackend(options);
    backend->OpenWindow({"t", true});
    for (int64_t frame = 0; frame < 3; ++frame) {
        for (int read = 0; read < 3; ++read) {
            DeviceState state;
            // ReadDevices overwrites the caller's whole state rather than merging into it, so this
            // stale key must come back as 0.
            state.keys[0x01] = 1;  // whatever the caller had is replaced
            backend->ReadDevices(state);
            EXPECT_EQ(state.keys[0x2C], frame % 2 == 0);
            EXPECT_EQ(state.keys[0x01], 0);
            EXPECT_EQ(state.pad.buttons, static_cast<uint32_t>(frame));
        }
        backend->Present(kPixels);
    }
    // Three reads in each of three frames still give only one call per frame.
    EXPECT_EQ(asked, (std::vector<int64_t>{0, 1, 2}));

    DeviceState idle;
    idle.keys[0x2C] = 1;
    // Without a devices callback, every key reads as up.
    kit::MakeHeadlessBackend()->ReadDevices(idle);
    EXPECT_EQ(idle.keys[0x2C], 0);
}

// Counts what the device takes from it.
class CountingSource : public kit::AudioSource {
public:
    void Mix(float* out, int frames) override {
        calls.push_back(frames);
        // The buffer holds two floats per frame, so the loop fills 2 * frames values.
        for (int i = 0; i < 2 * frames; ++i) out[i] = 0.5f;
    }
    std::vector<int> calls;
};

TEST(HeadlessBackendTest, EveryFlipTakesExactlyOneFrameOfSound) {
    auto backend = kit::MakeHeadlessBackend();
    backend->OpenWindow({"t", true});
    CountingSource source;
    backend->Present(kPixels);  // no device yet: nothing taken
    // At 44100 Hz and 60 frames a second, each Present takes 44100 / 60 = 735 frames of sound.
    EXPECT_EQ(backend->OpenAudio(&source), 44100);
    EXPECT_TRUE(source.calls.empty());  // opening takes nothing
    for (int i = 0; i < 4; ++i) {
        kit::AudioLock lock;  // the lock is there and costs nothing
        backend->Present(kPixels);
    }
    EXPECT_EQ(source.calls, (std::vector<int>{735, 735, 735, 735}));
    // After CloseAudio, Present takes no more sound, so the call count stays at 4.
    backend->CloseAudio();
    backend->Present(kPixels);
    EXPECT_EQ(source.calls.size(), 4u);
}

}  // namespace
