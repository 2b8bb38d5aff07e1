// The play field's draws from the replay generator (kit::GetRandom). A replay plays back only when every
// draw comes in the same order and number, so the field draws through ReplayRandom alone, and a trace can
// watch the draws: it is told the maximum of each, in order (the desync hunt, and the tests).
#pragma once

#include <functional>

// A number from 0 to max inclusive; one generator word.
int ReplayRandom(int max);

// Watches every later draw made through ReplayRandom; an empty function ends the watch.
void SetReplayRandomTrace(std::function<void(int max)> trace);
