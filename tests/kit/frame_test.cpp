/*
 * Tests kit's frame loop: ScreenFlip shows the back screen through the installed backend and
 * ProcessMessage pumps its events, both returning -1 before KitInit and after KitEnd. Each test
 * installs a backend before KitInit; the headless one closes after a set frame count, while
 * RecordingBackend's counters and flags let a test steer when the window is active or closed. Once
 * closed, ProcessMessage keeps returning -1, and ScreenFlip waits while the window is inactive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/backend/headless/headless_backend.h"
#include "kit/graphics/back_screen.h"
#include "kit/kit.h"
#include "tests/kit/kit_fixture.h"
#include "tests/kit/recording_backend.h"

namespace {

using kit_test::KitFixture;
using kit_test::RecordingBackend;

class KitFrameTest : public KitFixture {};

TEST_F(KitFrameTest, FlipsAreCountedAndHandedToTheHookUntilTheWindowCloses) {
    kit::HeadlessOptions options;
    options.closeAfterFrames = 3;
    Install(kit::MakeHeadlessBackend(options));
    std::vector<int64_t> hooked;
    kit::SetFlipHook([&](int64_t frame, const uint32_t* pixels) {
        EXPECT_EQ(pixels, kit::BackScreenPixels());
        hooked.push_back(frame);
    });
    ASSERT_EQ(kit::KitInit(), 0);
    const int64_t before = kit::FlipCount();

    std::vector<int> pumped;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(kit::ScreenFlip(), 0);
        pumped.push_back(kit::ProcessMessage());
    }
    // With closeAfterFrames 3 the third flip closes the window, so the third pump already gives
    // -1; later flips still return 0 but are neither counted nor handed to the hook.
    EXPECT_EQ(pumped, (std::vector<int>{0, 0, -1, -1, -1}));
    EXPECT_EQ(kit::FlipCount() - before, 3);
    EXPECT_EQ(hooked, (std::vector<int64_t>{before + 1, before + 2, before + 3}));
}

TEST_F(KitFrameTest, TheBackScreenSurvivesTheFlip) {
    Install(kit::MakeHeadlessBackend());
    ASSERT_EQ(kit::KitInit(), 0);
    kit::MutableBackScreenPixels()[1234] = 0xFF123456u;
    kit::ScreenFlip();
    kit::ProcessMessage();
    EXPECT_EQ(kit::BackScreenPixels()[1234], 0xFF123456u);
}

TEST_F(KitFrameTest, PumpStaysClosedEvenIfTheBackendForgets) {
    RecordingBackend* backend = Install(std::make_unique<RecordingBackend>());
    ASSERT_EQ(kit::KitInit(), 0);
    EXPECT_EQ(kit::ProcessMessage(), 0);
    // Once a pump has seen the window closed, ProcessMessage stays at -1 even when the backend
    // reports it open again.
    backend->closed = true;
    EXPECT_EQ(kit::ProcessMessage(), -1);
    backend->closed = false;
    EXPECT_EQ(kit::ProcessMessage(), -1);
    const int presents = backend->presents;
    // After a close ScreenFlip still returns 0 but presents nothing, so the presents count stays
    // where it was.
    EXPECT_EQ(kit::ScreenFlip(), 0);  // harmless: nothing shown
    EXPECT_EQ(backend->presents, presents);

    kit::KitEnd();
    EXPECT_EQ(kit::ProcessMessage(), -1);
    EXPECT_EQ(kit::ScreenFlip(), -1);
}

TEST_F(KitFrameTest, CallsBeforeTheStartFail) {
    RecordingBackend* backend = Install(std::make_unique<RecordingBackend>());
    EXPECT_EQ(kit::ScreenFlip(), -1);
    EXPECT_EQ(kit::ProcessMessage(), -1);
    EXPECT_EQ(backend->presents, 0);
    EXPECT_EQ(backend->pumps, 0);
}

TEST_F(KitFrameTest, AnInactiveWindowHoldsTheGameUntilItIsActiveAgain) {
    RecordingBackend* backend = Install(std::make_unique<RecordingBackend>());
    ASSERT_EQ(kit::KitInit(), 0);
    backend->active = false;
    // The backend becomes active once its pump count reaches activeAfterPumps, so ProcessMessage
    // must pump exactly four times while waiting before it returns 0.
    backend->activeAfterPumps = backend->pumps + 4;
    EXPECT_EQ(kit::ProcessMessage(), 0);
    EXPECT_TRUE(backend->active);
    EXPECT_EQ(backend->pumps, backend->activeAfterPumps);

    backend->active = false;
    // ScreenFlip waits the same way and presents the frame only once the window is active again.
    backend->activeAfterPumps = backend->pumps + 3;
    const int presents = backend->presents;
    EXPECT_EQ(kit::ScreenFlip(), 0);
    EXPECT_EQ(backend->presents, presents + 1);  // shown once active again
}

TEST_F(KitFrameTest, ClosingAnInactiveWindowEndsTheWait) {
    RecordingBackend* backend = Install(std::make_unique<RecordingBackend>());
    ASSERT_EQ(kit::KitInit(), 0);
    backend->active = false;
    // A close during the wait ends it with -1 though the window is still inactive; the next flip
    // returns 0, as after any close.
    backend->closeAfterPumps = backend->pumps + 2;
    EXPECT_EQ(kit::ProcessMessage(), -1);
    EXPECT_FALSE(backend->active);
    EXPECT_EQ(kit::ScreenFlip(), 0);
}

}  // namespace
