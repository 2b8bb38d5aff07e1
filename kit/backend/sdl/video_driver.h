// Which of SDL's video drivers may show the game's window. SDL falls back to its off-screen and dummy
// drivers when no display can be reached; they show nothing, so the game would run unseen and never end.
// They are taken only when asked for by name (SDL_VIDEODRIVER, as the tests do).
#pragma once

namespace kit {

// True when the driver SDL started (its name) may be used: any real one, or a stand-in that the requested
// list (SDL_VIDEODRIVER: names separated by commas, any case; null or empty when unset) names.
bool VideoDriverUsable(const char* started, const char* requested);

}  // namespace kit
