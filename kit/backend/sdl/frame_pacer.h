// The frame clock of the window: deadlines exactly 1/60 s apart, counted from a base so that rounding
// never adds up (the monitor's own refresh is not used: it need not be 60 Hz). When the game falls far
// behind (a stall, the debugger), the deadlines start again from now instead of racing to catch up.
#pragma once

#include <chrono>
#include <cstdint>

namespace kit {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kResyncAfter{250};

    // When the next frame is due, given the time now: now for the first frame, then one 1/60 s step after
    // the previous deadline.
    Clock::time_point NextDeadline(Clock::time_point now);

private:
    bool started_ = false;
    Clock::time_point base_;
    int64_t frames_ = 0;  // frames since base_
};

}  // namespace kit
