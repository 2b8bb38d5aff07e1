// Chooses the decoder by the bytes themselves: "RIFF" WAV, "OggS" Ogg Vorbis, anything else is tried as
// MP3. Broken or hostile bytes give null, never a crash.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/sound/pcm_stream.h"

namespace kit {

using SoundBytes = std::shared_ptr<const std::vector<uint8_t>>;

// The longest effect decoded whole at load: ten minutes at 48 kHz.
constexpr int64_t kMaxClipFrames = int64_t{48000} * 600;

// A stream over the bytes (kept alive by the stream); null when they are no sound or hold no frame.
std::unique_ptr<PcmStream> OpenSoundStream(SoundBytes bytes);
// The whole sound decoded; null when it is no sound, holds no frame or is longer than kMaxClipFrames.
std::shared_ptr<const PcmClip> DecodeSoundClip(SoundBytes bytes);

}  // namespace kit
