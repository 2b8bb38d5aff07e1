// The backend without devices, for tests, tools and the --headless game: no window and no pacing (frames
// run as fast as the game makes them), a clock and date that move only with the frames, input from a
// provider per frame, a preset answer to the start-up question, and an audio device that takes exactly
// one frame's worth of sound (735 stereo samples at 44100 Hz) from its source at every flip, so sound
// state is the same on every run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "kit/backend/backend.h"

namespace kit {

constexpr int kHeadlessSampleRate = 44100;
constexpr int kHeadlessSamplesPerFrame = kHeadlessSampleRate / 60;  // 735

struct HeadlessOptions {
    // What the start-up question answers.
    int answer = kAnswerNo;
    // The window closes once this many frames have been flipped; -1: it stays open.
    int64_t closeAfterFrames = -1;
    // Fills the devices' state of a frame, given the number of frames flipped before it (0 while the first
    // frame is being made). Asked once per frame; every read within the frame sees that state. None: nothing
    // is held.
    std::function<void(int64_t frame, DeviceState& out)> devices;
    // Milliseconds after the given number of flipped frames. None: 1000/60 ms per frame from 0.
    std::function<uint64_t(int64_t frames)> clock;
    // The local date and time at clock 0; it moves on with the clock.
    DateTimeRecord startDate{2000, 1, 1, 0, 0, 0};
};

std::unique_ptr<Backend> MakeHeadlessBackend(HeadlessOptions options = {});

}  // namespace kit
