/*
 * A voice plays one stream, resampled linearly to the output rate. It reads the stream in chunks
 * of 512 frames into buffer_ and keeps two neighbouring frames, a_ and b_, with frac_ as the
 * position between them. Each output frame lies frac_ of the way from a_ to b_, and frac_ moves on
 * by the stream rate divided by the output rate. A start away from frame 0 fades in during
 * MixInto. Stop renders the fade-out ahead of time into fade_, which MixInto adds over the
 * following calls, so a voice can play a new start while the old sound fades.
 */
#include "kit/sound/voice.h"

#include <algorithm>

namespace kit {
namespace {
constexpr int kChunkFrames = 512;
}

Voice::Voice(std::unique_ptr<PcmStream> stream) : stream_(std::move(stream)), buffer_(kChunkFrames * 2) {}

bool Voice::Pull(float frame[2], int64_t* index) {
    if (bufferPos_ == bufferLen_) {
        bufferPos_ = 0;
        bufferLen_ = stream_->Read(buffer_.data(), kChunkFrames);
        // A looping voice seeks back to 0 and reads again only when it has already read past frame
        // 0, so a stream that gives nothing from the start does not loop without end.
        if (bufferLen_ <= 0 && loop_ && nextIndex_ > 0 && stream_->Seek(0)) {
            nextIndex_ = 0;
            bufferLen_ = stream_->Read(buffer_.data(), kChunkFrames);
        }
        if (bufferLen_ <= 0) {
            bufferLen_ = 0;
            return false;
        }
    }
    frame[0] = buffer_[2 * bufferPos_];
    frame[1] = buffer_[2 * bufferPos_ + 1];
    ++bufferPos_;
    *index = nextIndex_++;
    return true;
}

void Voice::Start(int64_t frame, bool loop, uint64_t order, int outputRate) {
    loop_ = loop;
    order_ = order;
    // A negative frame, or one at or past the end, restarts from 0.
    if (frame < 0 || frame >= stream_->Length()) frame = 0;
    // A start from the top is at full level at once; any other start begins at 0 and fades in.
    level_ = frame == 0 ? FadeFrames(outputRate) : 0;
    bufferPos_ = bufferLen_ = 0;
    nextIndex_ = frame;
    if (!stream_->Seek(frame) || !Pull(a_, &aIndex_)) {
        playing_ = false;
        return;
    }
    // With only one frame, b_ is silence and draining_ ends the voice once frac_ passes 1.
    draining_ = !Pull(b_, &bIndex_);
    if (draining_) b_[0] = b_[1] = 0;
    frac_ = 0;
    playing_ = true;
}

void Voice::Stop(int outputRate, float gain) {
    if (!playing_) return;
    // The fade-out starts from the current level, so a voice stopped partway through its fade-in
    // does not jump up first. At level_ 100 the fade runs over 100 frames at 100/FadeFrames down
    // to 1/FadeFrames.
    const int fadeFrames = std::min(level_, FadeFrames(outputRate));
    // What is left of an earlier fade moves to the front and the new one is mixed over it.
    const int rest = fadeEnd_ - fadePos_;
    // Removes the fade frames already mixed and keeps the unplayed rest at the front.
    fade_.erase(fade_.begin(), fade_.begin() + 2 * fadePos_);
    fade_.resize(2 * static_cast<size_t>(rest));
    fadePos_ = 0;
    fadeEnd_ = std::max(fadeFrames, rest);
    fade_.resize(2 * static_cast<size_t>(fadeEnd_), 0.0f);
    // Rendering the fade moves the stream on; playing_ is cleared afterwards, so the voice is
    // already stopped for Playing.
    MixPlaying(fade_.data(), fadeFrames, outputRate, gain, fadeFrames, -1);
    playing_ = false;
}

void Voice::MixInto(float* out, int frameCount, int outputRate, float gain) {
    const int fading = std::min(frameCount, fadeEnd_ - fadePos_);
    for (int i = 0; i < 2 * fading; ++i) out[i] += fade_[2 * fadePos_ + i];
    fadePos_ += fading;
    // A fade-in, as the pause's: a frame is at the level after its step, the last one at full.
    const int rising = std::clamp(FadeFrames(outputRate) - level_, 0, frameCount);
    MixPlaying(out, rising, outputRate, gain, level_ + 1, +1);
    level_ += rising;
    MixPlaying(out + 2 * rising, frameCount - rising, outputRate, gain, 0, 0);
}

void Voice::MixPlaying(float* out, int frameCount, int outputRate, float gain, int firstLevel, int levelStep) {
    // Playing a 22050 Hz stream at 44100 Hz gives a step of 0.5, so each source frame spans two
    // output frames.
    const double step = static_cast<double>(stream_->Rate()) / outputRate;
    const int fadeFrames = FadeFrames(outputRate);
    // When the voice ends partway through, the remaining output frames are left as they are.
    for (int i = 0; i < frameCount && playing_; ++i) {
        const float t = static_cast<float>(frac_);
        const float level =
            levelStep != 0 ? gain * static_cast<float>(firstLevel + levelStep * i) / fadeFrames : gain;
        out[2 * i] += (a_[0] + (b_[0] - a_[0]) * t) * level;
        out[2 * i + 1] += (a_[1] + (b_[1] - a_[1]) * t) * level;
        frac_ += step;
        // The loop is a while because a step above 1 (downsampling) can pass several source frames
        // in one output frame.
        while (frac_ >= 1.0) {
            frac_ -= 1.0;
            // Once draining, b_ is the silence after the last frame, so the voice ends when frac_
            // reaches it, after a short ramp toward 0.
            if (draining_) {
                playing_ = false;
                break;
            }
            a_[0] = b_[0];
            a_[1] = b_[1];
            aIndex_ = bIndex_;
            if (!Pull(b_, &bIndex_)) {
                draining_ = true;
                b_[0] = b_[1] = 0;
            }
        }
    }
}

}  // namespace kit
