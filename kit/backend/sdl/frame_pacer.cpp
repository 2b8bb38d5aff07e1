/*
 * Computes each deadline from a base time and a frame count, and resets the base to now when now
 * is more than 250 ms past the due deadline.
 */
#include "kit/backend/sdl/frame_pacer.h"

namespace kit {

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point now) {
    if (started_) {
        ++frames_;
        const auto deadline =
            base_ + std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(frames_ * 1'000'000'000 / 60));
        if (now - deadline <= kResyncAfter) return deadline;
    }
    started_ = true;
    base_ = now;
    frames_ = 0;
    return now;
}

}  // namespace kit
