#include "kit/sound/limiter.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

constexpr float kSilent = 1e-9f;  // below this the level counts as 0: no subnormal arithmetic in silence
constexpr int kUsualRequest = 4096;

float KeptPerFrame(double seconds, int rate) { return static_cast<float>(std::exp(-1.0 / (seconds * rate))); }

}  // namespace

Limiter::Limiter(int rate)
    : attackKept_(KeptPerFrame(kAttackSeconds, rate)), releaseKept_(KeptPerFrame(kReleaseSeconds, rate)) {
    ahead_.reserve(kUsualRequest);
}

void Limiter::Process(float* stereo, int frameCount) {
    ahead_.resize(static_cast<size_t>(frameCount));
    // From the last frame back: each frame's own peak, or a later loud frame's, fading with the distance.
    float later = 0.0f;
    for (int i = frameCount - 1; i >= 0; --i) {
        const float peak = std::fmax(std::fabs(stereo[2 * i]), std::fabs(stereo[2 * i + 1]));
        later = std::fmax(peak, later * attackKept_);
        ahead_[i] = later;
    }
    for (int i = 0; i < frameCount; ++i) {
        level_ = std::fmax(ahead_[i], level_ * releaseKept_);
        if (level_ < kSilent) level_ = 0.0f;
        if (level_ <= kThreshold) continue;
        const float gain = kThreshold / level_;
        stereo[2 * i] *= gain;
        stereo[2 * i + 1] *= gain;
    }
}

}  // namespace kit
