// RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and float of 32 or 64 bits (also in the extensible
// form), one or two channels. A data chunk that runs past the end of the file is read as far as it goes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/sound/pcm_stream.h"

namespace kit {

// Fills out with 16-bit samples; false for anything it cannot read, and for more than maxFrames frames
// (told from the header, and then *tooLong set when given).
bool DecodeWav(const uint8_t* data, size_t size, int64_t maxFrames, PcmClip* out, bool* tooLong = nullptr);

}  // namespace kit
