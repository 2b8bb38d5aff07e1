// The limiter on the mixed output. While the mix stays at or below the threshold it passes every sample
// exactly as it is; when loud sounds pile up above it, it turns the whole mix down smoothly, so that a burst
// keeps its shape instead of being flattened against full scale, and no sample comes out louder than the
// threshold. Both channels share one gain.
//
// The gain follows the mix's level: it starts to come down the attack time before a loud frame however
// little it is over the threshold (earlier for a much louder one, so that the gain never falls by more than
// about 2% a frame on its way), and comes back over the release time once the loudness has passed. The
// limiter adds no delay: it sees ahead only within the frames the device asks for at once, so a loud frame
// less than the attack time into a request brings the gain down over the frames before it in that request
// only.
#pragma once

#include <vector>

namespace kit {

class Limiter {
public:
    static constexpr float kThreshold = 0.70794578f;  // -3 dBFS
    static constexpr double kAttackSeconds = 0.001;
    static constexpr double kReleaseSeconds = 0.15;

    explicit Limiter(int rate);

    // Turns interleaved stereo frames down in place where they are too loud; frameCount >= 0.
    void Process(float* stereo, int frameCount);

private:
    int attackFrames_;          // the attack time in frames
    float attackKept_;          // how much of a loud frame's level still counts one frame earlier
    float releaseKept_;         // and one frame later
    float level_ = 0.0f;        // the level the gain was last set for
    std::vector<float> ahead_;  // per frame of a request: the loudest level to allow for there
};

}  // namespace kit
