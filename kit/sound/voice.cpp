#include "kit/sound/voice.h"

namespace kit {
namespace {
constexpr int kChunkFrames = 512;
}

Voice::Voice(std::unique_ptr<PcmStream> stream) : stream_(std::move(stream)), buffer_(kChunkFrames * 2) {}

bool Voice::Pull(float frame[2], int64_t* index) {
    if (bufferPos_ == bufferLen_) {
        bufferPos_ = 0;
        bufferLen_ = stream_->Read(buffer_.data(), kChunkFrames);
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

void Voice::Start(int64_t frame, bool loop, uint64_t order) {
    loop_ = loop;
    order_ = order;
    if (frame < 0 || frame >= stream_->Length()) frame = 0;
    bufferPos_ = bufferLen_ = 0;
    nextIndex_ = frame;
    if (!stream_->Seek(frame) || !Pull(a_, &aIndex_)) {
        playing_ = false;
        return;
    }
    draining_ = !Pull(b_, &bIndex_);
    if (draining_) b_[0] = b_[1] = 0;
    frac_ = 0;
    playing_ = true;
}

void Voice::MixInto(float* out, int frameCount, int outputRate, float gain) {
    const double step = static_cast<double>(stream_->Rate()) / outputRate;
    for (int i = 0; i < frameCount && playing_; ++i) {
        const float t = static_cast<float>(frac_);
        out[2 * i] += (a_[0] + (b_[0] - a_[0]) * t) * gain;
        out[2 * i + 1] += (a_[1] + (b_[1] - a_[1]) * t) * gain;
        frac_ += step;
        while (frac_ >= 1.0) {
            frac_ -= 1.0;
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
