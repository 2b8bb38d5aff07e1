#include "kit/sound/limiter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {

namespace {

constexpr float kSilent = 1e-9f;  // below this the level counts as 0: no subnormal arithmetic in silence
constexpr int kUsualRequest = 4096;

float KeptPerFrame(double seconds, int rate) { return static_cast<float>(std::exp(-1.0 / (seconds * rate))); }

// The per-sample work compiles to plain instructions: std::fmax is a library call for its NaN rule, and no
// sample here is NaN (decoders give -1..1, gains are finite).
float Larger(float a, float b) { return a > b ? a : b; }
float Magnitude(float x) { return x < 0.0f ? -x : x; }

}  // namespace

Limiter::Limiter(int rate)
    : attackFrames_(std::max(1, static_cast<int>(std::lround(kAttackSeconds * rate)))),
      attackKept_(KeptPerFrame(kAttackSeconds, rate)),
      releaseKept_(KeptPerFrame(kReleaseSeconds, rate)) {
    ahead_.reserve(kUsualRequest);
}

void Limiter::Process(float* stereo, int frameCount) {
    // Silence into a limiter at rest comes out as it went in, and leaves it at rest.
    if (level_ == 0.0f && std::all_of(stereo, stereo + 2 * static_cast<size_t>(frameCount),
                                      [](float sample) { return sample == 0.0f; })) {
        return;
    }
    // The level to allow for at each frame: its own peak, a later loud frame's fading by the attack's ratio a
    // frame, and never less than brings the gain down in a straight line over the attack time before a loud
    // frame (the fading alone would reach a peak just over the threshold only a frame or two ahead).
    // Until the backward pass reaches a frame, ahead_ holds the lowest of the later loud frames' straight-line
    // gains there (infinity for none): the loudest of their levels is the threshold over it, one division a
    // frame.
    ahead_.assign(static_cast<size_t>(frameCount), std::numeric_limits<float>::infinity());
    float later = 0.0f;
    for (int i = frameCount - 1; i >= 0; --i) {
        const float peak = Larger(Magnitude(stereo[2 * i]), Magnitude(stereo[2 * i + 1]));
        later = Larger(peak, later * attackKept_);
        ahead_[i] = Larger(later, kThreshold / ahead_[i]);
        if (peak <= kThreshold) continue;
        const float fall = (1.0f - kThreshold / peak) / static_cast<float>(attackFrames_);
        for (int d = 1; d < attackFrames_ && d <= i; ++d) {
            ahead_[i - d] = std::min(ahead_[i - d], 1.0f - fall * static_cast<float>(attackFrames_ - d));
        }
    }
    for (int i = 0; i < frameCount; ++i) {
        level_ = Larger(ahead_[i], level_ * releaseKept_);
        if (level_ < kSilent) level_ = 0.0f;
        if (level_ <= kThreshold) continue;
        const float gain = kThreshold / level_;
        stereo[2 * i] *= gain;
        stereo[2 * i + 1] *= gain;
    }
}

}  // namespace kit
