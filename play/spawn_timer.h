// The countdown behind each of the five gem spawns. Its reload shortens as the play goes on, down to a
// minimum, and depends on the field's mode.
#pragma once

#include <array>
#include <cstdint>

#include "play/play_real.h"

struct SpawnTimer {
    // Counts down; at 0 the spawn falls due and the timer reloads: base - frame / divisor (integer
    // division), at least minimum, divided in modes 1 to 3 by that mode's divisor and truncated. A timer
    // that reloads to c falls due again c + 1 frames later.
    bool Tick(int mode, int32_t frame);

    int32_t counter;
    int32_t minimum;
    int32_t base;
    int32_t divisor;
    PlayReal divisorMode1;
    PlayReal divisorMode2;
    PlayReal divisorMode3;
};

constexpr int kSpawnKinds = 5;

// The timers of a new play, one per gem kind (0 clear, 1 yellow, 2 red, 3 blue, 4 green).
std::array<SpawnTimer, kSpawnKinds> StartSpawnTimers();
