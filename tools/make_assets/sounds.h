// The game's music and sound effects, synthesised. Each takes the generator seeded from its file name.
#pragma once

#include "tools/make_assets/noise.h"
#include "tools/make_assets/pcm.h"

namespace assets {

// Loop length of the music: 16 bars at 120 beats a minute.
inline constexpr int kMusicLoopFrames = 32 * kSampleRate;

// Peak levels in dBFS. The game plays the music with up to three plays of each effect on top: at these
// levels the music at its peak with three plays of one effect in phase stays under -1 dBFS, and the
// mixer's limiter looks after the rarer moments when more sounds pile up.
inline constexpr float kMusicPeakDb = -9.0f;
inline constexpr float kEffectPeakDb = -15.0f;

// The play music: stereo, exactly one seamless loop long, peak at kMusicPeakDb.
Pcm RenderMainTheme(Rng& rng);

// Sound effects: mono, peaks at kEffectPeakDb.
Pcm RenderStatic(Rng& rng);    // steady television static for the game-over screen, 6 s
Pcm RenderBreak(Rng& rng);     // a gem shattering
Pcm RenderFront(Rng& rng);     // a rising zap and whoosh as the active ring is let go
Pcm RenderGauge(Rng& rng);     // the level-up blip: short with a sharp attack
Pcm RenderMiracle(Rng& rng);   // a shimmering major chord as the passive ring is let go
Pcm RenderPhoenix(Rng& rng);   // a rising FM sweep with sparkle for a reflected laser

}  // namespace assets
