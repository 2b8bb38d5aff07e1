// Ogg Vorbis decoded from bytes in memory, one or two channels.
#pragma once

#include <memory>

#include "kit/sound/pcm_stream.h"
#include "kit/sound/sound_decoder.h"

namespace kit {

// Null when the bytes are no Ogg Vorbis stream this game can play.
std::unique_ptr<PcmStream> OpenOggStream(SoundBytes bytes);

}  // namespace kit
