// The game's music and sound effects, synthesised. Each takes the generator seeded from its file name.
#pragma once

#include "tools/make_assets/noise.h"
#include "tools/make_assets/pcm.h"

namespace assets {

// Loop length of the music: 16 bars at 120 beats a minute.
inline constexpr int kMusicLoopFrames = 32 * kSampleRate;

// The play music: stereo, exactly one seamless loop long, peak about -3 dBFS.
Pcm RenderMainTheme(Rng& rng);

// Sound effects: mono, peaks about -9 dBFS, so that three copies in phase still fit.
Pcm RenderStatic(Rng& rng);    // steady television static for the game-over screen, 6 s
Pcm RenderBreak(Rng& rng);     // a gem shattering
Pcm RenderFront(Rng& rng);     // a rising zap and whoosh as the active ring is let go
Pcm RenderGauge(Rng& rng);     // the level-up blip: short with a sharp attack
Pcm RenderMiracle(Rng& rng);   // a shimmering major chord as the passive ring is let go
Pcm RenderPhoenix(Rng& rng);   // a rising FM sweep with sparkle for a reflected laser

}  // namespace assets
