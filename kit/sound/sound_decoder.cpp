#include "kit/sound/sound_decoder.h"

#include <cstring>

#include "kit/sound/mp3_stream.h"
#include "kit/sound/ogg_stream.h"
#include "kit/sound/wav_decoder.h"

namespace kit {
namespace {

bool StartsWith(const std::vector<uint8_t>& bytes, const char* tag) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), tag, 4) == 0;
}

std::shared_ptr<const PcmClip> DecodeWavClip(const std::vector<uint8_t>& bytes) {
    auto clip = std::make_shared<PcmClip>();
    if (!DecodeWav(bytes.data(), bytes.size(), kMaxClipFrames, clip.get())) return nullptr;
    return clip;
}

}  // namespace

std::unique_ptr<PcmStream> OpenSoundStream(SoundBytes bytes) {
    if (!bytes) return nullptr;
    if (StartsWith(*bytes, "RIFF")) {
        auto clip = DecodeWavClip(*bytes);
        if (!clip) return nullptr;
        return std::make_unique<ClipStream>(std::move(clip));
    }
    if (StartsWith(*bytes, "OggS")) return OpenOggStream(std::move(bytes));
    return OpenMp3Stream(std::move(bytes));
}

std::shared_ptr<const PcmClip> DecodeSoundClip(SoundBytes bytes) {
    if (!bytes) return nullptr;
    if (StartsWith(*bytes, "RIFF")) return DecodeWavClip(*bytes);
    auto stream = OpenSoundStream(std::move(bytes));
    if (!stream || stream->Length() > kMaxClipFrames) return nullptr;
    return DecodeToClip(*stream, kMaxClipFrames);
}

}  // namespace kit
