/*
 * Plays a decoded clip back as a stream, and decodes a stream into a clip. The clip is shared
 * read-only, so each voice's ClipStream keeps its own position over the same samples.
 */
#include "kit/sound/pcm_stream.h"

#include <algorithm>

namespace kit {

int ClipStream::Read(float* stereoOut, int frameCount) {
    const int64_t left = clip_->Frames() - position_;
    // count is the number of frames left, clamped to 0..frameCount; a negative frameCount counts
    // as 0.
    const int count = static_cast<int>(std::clamp<int64_t>(left, 0, std::max(frameCount, 0)));
    const int16_t* in = clip_->samples.data() + position_ * clip_->channels;
    constexpr float kScale = 1.0f / 32768.0f;
    for (int i = 0; i < count; ++i) {
        if (clip_->channels == 1) {
            stereoOut[2 * i] = stereoOut[2 * i + 1] = in[i] * kScale;
        } else {
            stereoOut[2 * i] = in[2 * i] * kScale;
            stereoOut[2 * i + 1] = in[2 * i + 1] * kScale;
        }
    }
    position_ += count;
    return count;
}

bool ClipStream::Seek(int64_t frame) {
    // A frame equal to Frames() is allowed; Read then gives 0.
    if (frame < 0 || frame > clip_->Frames()) return false;
    position_ = frame;
    return true;
}

std::shared_ptr<const PcmClip> DecodeToClip(PcmStream& stream, int64_t maxFrames) {
    constexpr int kChunk = 4096;
    auto clip = std::make_shared<PcmClip>();
    clip->rate = stream.Rate();
    // Read always gives stereo, so the clip holds two channels even for a mono source.
    clip->channels = 2;
    std::vector<float> chunk(kChunk * 2);
    int64_t frames = 0;
    // frames is checked before a chunk is stored, so a stream that goes past maxFrames is refused
    // without keeping that chunk.
    for (int got; (got = stream.Read(chunk.data(), kChunk)) > 0;) {
        frames += got;
        if (frames > maxFrames) return nullptr;
        for (int i = 0; i < got * 2; ++i) clip->samples.push_back(SampleToInt16(chunk[i]));
    }
    if (frames == 0) return nullptr;
    // Asks the vector to release the spare capacity left by push_back.
    clip->samples.shrink_to_fit();
    return clip;
}

}  // namespace kit
