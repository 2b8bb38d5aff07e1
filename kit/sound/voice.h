// One playing copy of a sound: its stream, where it is, and the linear resampling from the sound's rate to
// the device's. A voice that is stopped while it sounds fades out over a few milliseconds instead of falling
// silent at once, which would click; one that starts partway into its sound, mid-wave, fades in over as
// long for the same reason.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/sound/pcm_stream.h"

namespace kit {

class Voice {
public:
    explicit Voice(std::unique_ptr<PcmStream> stream);

    // Starts at a source frame (from frame 0 when that is at or past the end). From frame 0 the voice
    // sounds at once at full level, so that an effect keeps its attack (a sound's start is normally
    // silent); from any other frame it rises linearly from silence to full level over kFadeMilliseconds.
    // A looping voice wraps to frame 0 seamlessly. order tells which voice of a sound started earliest.
    void Start(int64_t frame, bool loop, uint64_t order, int outputRate);
    // Stops the voice: Playing() is false from now on, while what it would have played next still sounds,
    // at `gain` falling linearly to silence by the step a frame of a kFadeMilliseconds fade from full level
    // (from where a fade-in has got to, so sooner). A fade still running goes on under it.
    void Stop(int outputRate, float gain);
    bool Playing() const { return playing_; }
    uint64_t StartOrder() const { return order_; }
    // The source frame sounding now.
    int64_t Position() const { return aIndex_; }
    const PcmStream& Stream() const { return *stream_; }

    // Adds frameCount frames at outputRate into interleaved stereo out: the fade of an earlier stop, if one
    // still runs, and the playing sound times gain.
    void MixInto(float* out, int frameCount, int outputRate, float gain);

    static constexpr int kFadeMilliseconds = 5;
    static int FadeFrames(int outputRate) { return std::max(1, outputRate * kFadeMilliseconds / 1000); }

private:
    bool Pull(float frame[2], int64_t* index);
    // Adds up to frameCount frames of the playing sound at gain; with levelStep +1 or -1, frame i at gain
    // times (firstLevel + levelStep * i) / FadeFrames(outputRate).
    void MixPlaying(float* out, int frameCount, int outputRate, float gain, int firstLevel, int levelStep);

    std::unique_ptr<PcmStream> stream_;
    std::vector<float> buffer_;
    int bufferPos_ = 0;
    int bufferLen_ = 0;
    int64_t nextIndex_ = 0;  // source index of the frame the next Pull gives
    // The output lies between frame a and frame b, frac_ of the way.
    float a_[2] = {0, 0};
    float b_[2] = {0, 0};
    int64_t aIndex_ = 0;
    int64_t bIndex_ = 0;
    double frac_ = 0;
    bool playing_ = false;
    bool loop_ = false;
    bool draining_ = false;  // b is the silence after the last frame
    uint64_t order_ = 0;
    // The playing sound's level in steps of a fade: FadeFrames() at full (or more, should the output rate
    // have dropped since the start), 0 silent; a fade-in adds a step a frame.
    int level_ = 0;
    // The fade of the last stop, ready mixed at the output rate: frames fadePos_ to fadeEnd_ are still to come.
    std::vector<float> fade_;
    int fadePos_ = 0;
    int fadeEnd_ = 0;
};

}  // namespace kit
