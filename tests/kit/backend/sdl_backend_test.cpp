#include "kit/backend/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <SDL.h>

#include "kit/system/date_time.h"
#include "tests/kit/backend/sdl_dummy_drivers.h"
#include "tests/kit/system/zone_guard.h"

namespace {

const uint32_t kPixels[kit::kScreenWidth * kit::kScreenHeight] = {};

TEST_F(SdlBackendTest, OpensBothWindowKindsShowsFramesAndClosesAfterTheGivenCount) {
    for (bool windowed : {true, false}) {
        kit::SdlOptions options;
        options.closeAfterFrames = 2;
        auto backend = kit::MakeSdlBackend(options);
        ASSERT_EQ(backend->OpenWindow({"vorla ostrevane", windowed}), 0) << windowed;
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY), "nearest");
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

// The window the backend has open, found through the events SDL sent it on opening; null for none.
SDL_Window* OpenedWindow() {
    SDL_Event events[16];
    const int count = SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i) {
        if (SDL_Window* window = SDL_GetWindowFromID(events[i].window.windowID)) return window;
    }
    return nullptr;
}

// What the renderer really got from the hints the backend sets: the back screen scaled with nearest pixels,
// and no vsync (frames are paced by our own clock). Full screen on the dummy driver's 1024x768 desktop
// scales it 1.6 times, so black and white stripes a pixel wide come out with no grey between them. The
// dummy driver's software renderer says it has vsync whatever it is asked, so for vsync the test checks the
// hint as SDL reads it when it makes a renderer.
TEST_F(SdlBackendTest, TheRendererScalesWithNearestPixelsAndIsAskedForNoVsync) {
    auto backend = kit::MakeSdlBackend();
    ASSERT_EQ(backend->OpenWindow({"hints", false}), 0);
    EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE));
    SDL_Renderer* renderer = SDL_GetRenderer(OpenedWindow());
    ASSERT_NE(renderer, nullptr);

    std::vector<uint32_t> stripes(kit::kScreenWidth * kit::kScreenHeight);
    for (size_t i = 0; i < stripes.size(); ++i) stripes[i] = i % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu;
    backend->Present(stripes.data());
    int width = 0, height = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(renderer, &width, &height), 0) << SDL_GetError();
    ASSERT_EQ(width * kit::kScreenHeight, height * kit::kScreenWidth) << "no bars: " << width << "x" << height;
    ASSERT_GT(width * 2, kit::kScreenWidth * 3) << "not scaled by a fraction";
    std::vector<uint32_t> shown(static_cast<size_t>(width) * height);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(),
                                   width * static_cast<int>(sizeof(uint32_t))),
              0)
        << SDL_GetError();
    const auto count = [&](uint32_t argb) { return std::count(shown.begin(), shown.end(), argb); };
    EXPECT_GT(count(0xFF000000u), 0);
    EXPECT_GT(count(0xFFFFFFFFu), 0);
    EXPECT_EQ(count(0xFF000000u) + count(0xFFFFFFFFu), static_cast<std::ptrdiff_t>(shown.size())) << "greys";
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

TEST_F(SdlBackendTest, TheDateIsTheLocalDateOfNow) {
    ZoneGuard zone("JST-9");
    auto backend = kit::MakeSdlBackend();
    const std::time_t before = std::time(nullptr);
    const kit::DateTimeRecord d = backend->LocalDateTime();
    const std::time_t after = std::time(nullptr);
    bool matched = false;
    for (std::time_t t = before; t <= after && !matched; ++t) {
        const kit::DateTimeRecord e = kit::LocalDateTimeAt(t);
        matched = d.year == e.year && d.month == e.month && d.day == e.day && d.hour == e.hour &&
                  d.minute == e.minute && d.second == e.second;
    }
    EXPECT_TRUE(matched) << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << d.minute << ":"
                         << d.second;
}

class CountingSource : public kit::AudioSource {
public:
    void Mix(float* out, int frames) override {
        for (int i = 0; i < 2 * frames; ++i) out[i] = 0.0f;
        calls.fetch_add(1);
    }
    std::atomic<int> calls{0};
};

// Waits (10 s at most) until the device pulls the source again; false when it never does.
bool PulledAgain(const CountingSource& source) {
    const int before = source.calls.load();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (source.calls.load() == before && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return source.calls.load() != before;
}

// True when the source is not pulled during a wait of several device buffers.
bool StandsStill(const CountingSource& source) {
    const int held = source.calls.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    return source.calls.load() == held;
}

void SendFocus(Uint8 change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST_F(SdlBackendTest, TheAudioDevicePullsItsSourceUntilClosed) {
    auto backend = kit::MakeSdlBackend();
    CountingSource source;
    ASSERT_EQ(backend->OpenAudio(&source), 44100);
    EXPECT_TRUE(PulledAgain(source));
    backend->LockAudio();
    EXPECT_TRUE(StandsStill(source)) << "no pull while the lock is held";
    backend->UnlockAudio();
    backend->CloseAudio();
    EXPECT_TRUE(StandsStill(source));
}

TEST_F(SdlBackendTest, TheSoundStandsStillWhileTheWindowIsInTheBackground) {
    auto backend = kit::MakeSdlBackend();
    ASSERT_EQ(backend->OpenWindow({"focus", true}), 0);
    CountingSource source;
    ASSERT_EQ(backend->OpenAudio(&source), 44100);
    ASSERT_TRUE(PulledAgain(source));

    SendFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    backend->PumpEvents();
    EXPECT_FALSE(backend->WindowActive());
    EXPECT_TRUE(StandsStill(source));

    SendFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    backend->PumpEvents();
    EXPECT_TRUE(backend->WindowActive());
    EXPECT_TRUE(PulledAgain(source));

    // A device opened while the window is in the background waits for it too, and so does a window
    // opened anew.
    SendFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    backend->PumpEvents();
    backend->CloseAudio();
    CountingSource later;
    ASSERT_EQ(backend->OpenAudio(&later), 44100);
    EXPECT_TRUE(StandsStill(later));
    EXPECT_EQ(later.calls.load(), 0);
    backend->CloseWindow();
    ASSERT_EQ(backend->OpenWindow({"focus", true}), 0);
    EXPECT_TRUE(backend->WindowActive());
    EXPECT_TRUE(PulledAgain(later));
}

// A source that fades out over its next three pulls once paused.
class FadingSource : public CountingSource {
public:
    void Mix(float* out, int frames) override {
        CountingSource::Mix(out, frames);
        if (paused && fadePulls > 0) --fadePulls;
    }
    void Pause(bool pause) override {
        paused = pause;
        fadePulls = pause ? 3 : 0;
    }
    bool Still() const override { return paused && fadePulls == 0; }
    bool paused = false;
    int fadePulls = 0;
};

TEST_F(SdlBackendTest, TheSoundFadesOutBeforeTheDeviceStandsStill) {
    auto backend = kit::MakeSdlBackend();
    ASSERT_EQ(backend->OpenWindow({"fade", true}), 0);
    FadingSource source;
    ASSERT_EQ(backend->OpenAudio(&source), 44100);
    ASSERT_TRUE(PulledAgain(source));

    const int before = source.calls.load();
    SendFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    backend->PumpEvents();
    EXPECT_GE(source.calls.load() - before, 3) << "the fade was played before the device stopped";
    backend->LockAudio();
    EXPECT_TRUE(source.Still());
    backend->UnlockAudio();
    EXPECT_TRUE(StandsStill(source));

    SendFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    backend->PumpEvents();
    EXPECT_FALSE(source.paused);
    EXPECT_TRUE(PulledAgain(source));

    // Focus lost with no device open: a device opened then starts paused, to fade in when the focus returns.
    backend->CloseAudio();
    SendFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    backend->PumpEvents();
    EXPECT_FALSE(backend->WindowActive());
    FadingSource later;
    ASSERT_EQ(backend->OpenAudio(&later), 44100);
    EXPECT_TRUE(later.paused);
}

}  // namespace
