/*
 * Shows frames and pumps window events for the session, holding the caller still while the window
 * is inactive, and counts each presented frame for an optional hook that sees the count and the
 * back screen's pixels.
 */
#include <chrono>
#include <thread>

#include "kit/graphics/back_screen.h"
#include "kit/kit.h"
#include "kit/kit_session.h"

namespace kit {

namespace {

struct FlipState {
    int64_t count = 0;
    FlipHook hook;
};

FlipState& Flips() {
    static FlipState state;
    return state;
}

}  // namespace

namespace detail {

// Polls every 10 ms, pumping events so that activation or closing can be seen; returns at once
// when the window is active or closed.
void WaitWhileInactive(Backend& backend) {
    while (!backend.WindowClosed() && !backend.WindowActive()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        backend.PumpEvents();
    }
}

}  // namespace detail

int ScreenFlip() {
    detail::KitSession& session = detail::Session();
    if (!session.started) return -1;
    Backend& backend = GetBackend();
    detail::WaitWhileInactive(backend);
    // A closed window presents nothing and adds no count, yet the call still returns 0.
    if (session.windowClosed || backend.WindowClosed()) return 0;

    const uint32_t* pixels = BackScreenPixels();
    backend.Present(pixels);
    FlipState& flips = Flips();
    ++flips.count;
    if (flips.hook) flips.hook(flips.count, pixels);
    return 0;
}

int ProcessMessage() {
    detail::KitSession& session = detail::Session();
    if (!session.started || session.windowClosed) return -1;
    Backend& backend = GetBackend();
    backend.PumpEvents();
    detail::WaitWhileInactive(backend);
    if (backend.WindowClosed()) session.windowClosed = true;
    return session.windowClosed ? -1 : 0;
}

int64_t FlipCount() { return Flips().count; }

void SetFlipHook(FlipHook hook) { Flips().hook = std::move(hook); }

}  // namespace kit
