/*
 * Gives the wall clock's seconds unless FixWallClockSeconds has set a value that overrides them.
 */
#include "kit/system/wall_clock.h"

#include <ctime>

namespace kit {
namespace {
std::optional<uint32_t> fixedSeconds;
}

uint32_t WallClockSeconds() {
    if (fixedSeconds) return *fixedSeconds;
    return static_cast<uint32_t>(std::time(nullptr));
}

void FixWallClockSeconds(std::optional<uint32_t> seconds) { fixedSeconds = seconds; }

}  // namespace kit
