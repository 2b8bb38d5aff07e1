/*
 * Sends every field draw through one generator and tells the installed watcher, if any, each
 * draw's maximum before drawing.
 */
#include "play/replay_random.h"

#include <utility>

#include "kit/system/mt_random.h"

namespace {

std::function<void(int)> trace;

}  // namespace

int ReplayRandom(int max) {
    if (trace) [[unlikely]] trace(max);
    return kit::GetRandom(max);
}

void SetReplayRandomTrace(std::function<void(int max)> watch) { trace = std::move(watch); }
