/*
 * Counts down each gem kind's spawn, decides when it falls due, and reloads the countdown by play
 * time and mode. Also supplies the five timers of a new play.
 */
#include "play/spawn_timer.h"

#include "framework/trunc_to_int.h"

bool SpawnTimer::Tick(int mode, int32_t frame) {
    if (counter != 0) {
        --counter;
        return false;
    }
    // Example: kind 0 at frame 3000 gives 45 - 3000/120 = 20, above its minimum of 12. In mode 1,
    // 20 / 1.5 = 13.33, which truncates to 13.
    int32_t reload = base - frame / divisor;
    if (reload <= minimum) reload = minimum;
    switch (mode) {
        case 1: counter = ZUV::TruncToInt((PlayReal(reload) / divisorMode1).Raw()); break;
        case 2: counter = ZUV::TruncToInt((PlayReal(reload) / divisorMode2).Raw()); break;
        case 3: counter = ZUV::TruncToInt((PlayReal(reload) / divisorMode3).Raw()); break;
        default: counter = reload; break;
    }
    return true;
}

// Kinds 1 and 4 start at 300, so they first fall due 301 frames in; the others are due on the
// first tick.
std::array<SpawnTimer, kSpawnKinds> StartSpawnTimers() {
    return {{
        {0, 12, 45, 120, PlayReal(1.5), PlayReal(0.5), PlayReal(2.5)},
        {300, 40, 200, 30, PlayReal(1.5), PlayReal(0.8), PlayReal(2.0)},
        {0, 45, 120, 30, PlayReal(1.0), PlayReal(1.0), PlayReal(1.0)},
        {0, 120, 300, 60, PlayReal(1.0), PlayReal(1.0), PlayReal(1.0)},
        {300, 60, 180, 40, PlayReal(1.0), PlayReal(1.0), PlayReal(1.0)},
    }};
}
