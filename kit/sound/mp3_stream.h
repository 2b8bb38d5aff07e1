// MP3 decoded from bytes in memory, as stereo at the file's rate.
#pragma once

#include <memory>

#include "kit/sound/pcm_stream.h"
#include "kit/sound/sound_decoder.h"

namespace kit {

// Null when no playable MPEG audio is found in the bytes.
std::unique_ptr<PcmStream> OpenMp3Stream(SoundBytes bytes);

}  // namespace kit
