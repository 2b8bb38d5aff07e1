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
constexpr uint64_t kAnySize = UINT64_MAX;

// A stream over the bytes (kept alive by the stream); null when they are no sound, hold no frame, or the
// stream would hold more than maxBytes: the file's bytes, or a WAV file's samples told from its header
// before decoding. *overBudget, when given, is set where maxBytes is what refused it.
std::unique_ptr<PcmStream> OpenSoundStream(SoundBytes bytes, uint64_t maxBytes = kAnySize,
                                           bool* overBudget = nullptr);
// The whole sound decoded; null when it is no sound, holds no frame, is longer than kMaxClipFrames or its
// samples would take more than maxBytes, told from its header before decoding (every frame counted as
// stereo) and held to while decoding. *overBudget, when given, is set where maxBytes refused it from the
// header.
std::shared_ptr<const PcmClip> DecodeSoundClip(SoundBytes bytes, uint64_t maxBytes = kAnySize,
                                               bool* overBudget = nullptr);

}  // namespace kit
