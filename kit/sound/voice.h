// One playing copy of a sound: its stream, where it is, and the linear resampling from the sound's rate to
// the device's.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/sound/pcm_stream.h"

namespace kit {

class Voice {
public:
    explicit Voice(std::unique_ptr<PcmStream> stream);

    // Starts at a source frame (from frame 0 when that is at or past the end). A looping voice wraps to
    // frame 0 seamlessly. order tells which voice of a sound started earliest.
    void Start(int64_t frame, bool loop, uint64_t order);
    void Stop() { playing_ = false; }
    bool Playing() const { return playing_; }
    uint64_t StartOrder() const { return order_; }
    // The source frame sounding now.
    int64_t Position() const { return aIndex_; }
    const PcmStream& Stream() const { return *stream_; }

    // Adds frameCount frames at outputRate, times gain, into interleaved stereo out.
    void MixInto(float* out, int frameCount, int outputRate, float gain);

private:
    bool Pull(float frame[2], int64_t* index);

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
};

}  // namespace kit
