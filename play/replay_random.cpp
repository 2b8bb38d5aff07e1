#include "play/replay_random.h"

#include <utility>

#include "kit/system/mt_random.h"

namespace {

std::function<void(int)>& Trace() {
    static std::function<void(int)> trace;
    return trace;
}

}  // namespace

int ReplayRandom(int max) {
    if (Trace()) Trace()(max);
    return kit::GetRandom(max);
}

void SetReplayRandomTrace(std::function<void(int max)> trace) { Trace() = std::move(trace); }
