// The SDL backend on SDL's dummy drivers: no display and no sound card needed.
#include "kit/backend/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

class SdlBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("DISPLAY");  // so that no message box can reach a real screen
        unsetenv("WAYLAND_DISPLAY");
    }
};

const uint32_t kPixels[kit::kScreenWidth * kit::kScreenHeight] = {};

TEST_F(SdlBackendTest, OpensBothWindowKindsShowsFramesAndClosesAfterTheGivenCount) {
    for (bool windowed : {true, false}) {
        kit::SdlOptions options;
        options.closeAfterFrames = 2;
        auto backend = kit::MakeSdlBackend(options);
        ASSERT_EQ(backend->OpenWindow({"vorla ostrevane", windowed}), 0) << windowed;
        EXPECT_FALSE(backend->WindowClosed());
        EXPECT_TRUE(backend->WindowActive());
        backend->Present(kPixels);
        backend->PumpEvents();
        EXPECT_FALSE(backend->WindowClosed());
        backend->Present(kPixels);
        backend->PumpEvents();
        EXPECT_TRUE(backend->WindowClosed());

        kit::DeviceState state;
        state.keys[0x2C] = 1;
        backend->ReadDevices(state);
        EXPECT_EQ(state.keys[0x2C], 0);
        EXPECT_FALSE(state.pad.connected);
        backend->CloseWindow();
        backend->CloseWindow();  // twice is harmless
    }
}

TEST_F(SdlBackendTest, AWindowCanBeOpenedAgainAfterClosing) {
    auto backend = kit::MakeSdlBackend();
    ASSERT_EQ(backend->OpenWindow({"a", true}), 0);
    backend->CloseWindow();
    EXPECT_TRUE(backend->WindowClosed());
    ASSERT_EQ(backend->OpenWindow({"b", true}), 0);
    EXPECT_FALSE(backend->WindowClosed());
}

TEST_F(SdlBackendTest, AQuestionBoxThatCannotBeShownSaysSo) {
    EXPECT_EQ(kit::MakeSdlBackend()->AskQuestion("q", "c"), kit::kAnswerCannotShow);
}

class CountingSource : public kit::AudioSource {
public:
    void Mix(float* out, int frames) override {
        for (int i = 0; i < 2 * frames; ++i) out[i] = 0.0f;
        calls.fetch_add(1);
    }
    std::atomic<int> calls{0};
};

TEST_F(SdlBackendTest, TheAudioDevicePullsItsSourceUntilClosed) {
    auto backend = kit::MakeSdlBackend();
    CountingSource source;
    ASSERT_EQ(backend->OpenAudio(&source), 44100);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (source.calls.load() == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(source.calls.load(), 0);
    backend->LockAudio();
    const int held = source.calls.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(source.calls.load(), held);  // no pull while the lock is held
    backend->UnlockAudio();
    backend->CloseAudio();
    const int closed = source.calls.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(source.calls.load(), closed);
}

}  // namespace
