// Whole seconds of the wall clock, which key the game's own generator. Tests and tools may fix them, so that
// what the game takes from that generator (a live play's seed, the pause menu's first picture) is the same
// in every run.
#pragma once

#include <cstdint>
#include <optional>

namespace kit {

// The seconds since the epoch, cut to 32 bits; or the fixed value while one is set.
uint32_t WallClockSeconds();

// From now on WallClockSeconds gives `seconds`; std::nullopt gives the real clock back.
void FixWallClockSeconds(std::optional<uint32_t> seconds);

}  // namespace kit
