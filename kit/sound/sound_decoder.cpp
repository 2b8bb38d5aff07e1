/*
 * Picks a decoder from the first four bytes and applies the byte budget. WAV is always decoded
 * whole, with its frames capped by what maxBytes can hold. Ogg and MP3 streams are refused when
 * the encoded file alone is larger than maxBytes. For clips, Ogg and MP3 are first opened as
 * streams with no budget, checked against their claimed Length, and then decoded with the frame
 * cap still applied.
 */
#include "kit/sound/sound_decoder.h"

#include <algorithm>
#include <cstring>

#include "kit/sound/mp3_stream.h"
#include "kit/sound/ogg_stream.h"
#include "kit/sound/wav_decoder.h"

namespace kit {
namespace {

bool StartsWith(const std::vector<uint8_t>& bytes, const char* tag) {
    // A file shorter than four bytes matches no tag and is tried as MP3.
    return bytes.size() >= 4 && std::memcmp(bytes.data(), tag, 4) == 0;
}

// The most frames of a clip that maxBytes hold, a frame counted as stereo.
int64_t ClipFramesWithin(uint64_t maxBytes) {
    // Each stereo frame takes 4 bytes, so maxBytes 1,000,000 gives 250,000 frames; kAnySize gives
    // kMaxClipFrames.
    return static_cast<int64_t>(std::min<uint64_t>(kMaxClipFrames, maxBytes / (2 * sizeof(int16_t))));
}

// Sets *overBudget, when given, where a sound too long for maxFrames was refused by maxBytes rather than by
// the longest clip.
void TellOverBudget(bool tooLong, int64_t maxFrames, bool* overBudget) {
    // When maxFrames equals kMaxClipFrames, the longest-clip limit refused the sound, not the
    // budget. The flag is only ever set here, never cleared.
    if (overBudget && tooLong && maxFrames < kMaxClipFrames) *overBudget = true;
}

std::shared_ptr<const PcmClip> DecodeWavClip(const std::vector<uint8_t>& bytes, int64_t maxFrames,
                                             bool* overBudget) {
    auto clip = std::make_shared<PcmClip>();
    bool tooLong = false;
    // DecodeWav sets tooLong when the sound has more frames than maxFrames.
    if (!DecodeWav(bytes.data(), bytes.size(), maxFrames, clip.get(), &tooLong)) {
        TellOverBudget(tooLong, maxFrames, overBudget);
        return nullptr;
    }
    return clip;
}

}  // namespace

std::unique_ptr<PcmStream> OpenSoundStream(SoundBytes bytes, uint64_t maxBytes, bool* overBudget) {
    if (!bytes) return nullptr;
    if (StartsWith(*bytes, "RIFF")) {
        auto clip = DecodeWavClip(*bytes, ClipFramesWithin(maxBytes), overBudget);
        if (!clip) return nullptr;
        return std::make_unique<ClipStream>(std::move(clip));
    }
    // Ogg and MP3 streams keep the encoded bytes, so the file size is what counts against the
    // budget.
    if (bytes->size() > maxBytes) {
        if (overBudget) *overBudget = true;
        return nullptr;
    }
    if (StartsWith(*bytes, "OggS")) return OpenOggStream(std::move(bytes));
    return OpenMp3Stream(std::move(bytes));
}

std::shared_ptr<const PcmClip> DecodeSoundClip(SoundBytes bytes, uint64_t maxBytes, bool* overBudget) {
    if (!bytes) return nullptr;
    const int64_t maxFrames = ClipFramesWithin(maxBytes);
    if (StartsWith(*bytes, "RIFF")) return DecodeWavClip(*bytes, maxFrames, overBudget);
    // No budget is passed here, so this step refuses only bytes that cannot be decoded; the size
    // check uses the claimed Length below.
    auto stream = OpenSoundStream(std::move(bytes));
    if (!stream) return nullptr;
    if (stream->Length() > maxFrames) {
        TellOverBudget(true, maxFrames, overBudget);
        return nullptr;
    }
    // DecodeToClip applies maxFrames again as it reads, which catches a stream that gives more
    // frames than its Length claimed.
    return DecodeToClip(*stream, maxFrames);
}

}  // namespace kit
