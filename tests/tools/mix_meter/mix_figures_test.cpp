/*
 * Checks MeasureMix on short synthetic stereo captures at 1000 frames a second. Each case gives
 * the expected peak, clipped sample count, worst 100-frame window, and the count of stops into
 * silence with the largest step at them. Helpers build interleaved left/right float buffers from
 * runs of constant frames.
 */
#include "tools/mix_meter/mix_figures.h"

#include <gtest/gtest.h>

#include <vector>

namespace mix_meter {
namespace {

// At 1000 frames a second a window is 100 frames, a silence that counts 10 and the edge before it 1.
constexpr int kRate = 1000;

// Frames of a capture, both channels given.
std::vector<float> Stereo(const std::vector<std::pair<float, float>>& frames) {
    // Interleaves each pair as left then right.
    std::vector<float> out;
    for (const auto& [left, right] : frames) {
        out.push_back(left);
        out.push_back(right);
    }
    return out;
}

// n frames of one level on both channels.
std::vector<std::pair<float, float>> Steady(int n, float left, float right) {
    return std::vector(n, std::make_pair(left, right));
}

std::vector<std::pair<float, float>> Join(std::initializer_list<std::vector<std::pair<float, float>>> parts) {
    std::vector<std::pair<float, float>> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Case two expects a sample of exactly 1.0 to count as clipped: 50 samples, a quarter of the 200
// in a window. Case three counts 10 frames on both channels, 20 samples, and expects the worst
// window to start at 0.01 s, the earliest start whose 100 frames hold them all. In the last case
// the frames before silence step from 0.5 to 0.2, so the expected 0.3 is the step before the edge,
// not the 0.2 drop into silence.
TEST(MixFigures, PeakClippingAndStepsAtStops) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> frames;
        double peak;
        size_t clipped;
        double worstWindowShare;
        double worstWindowAt;
        size_t stops;
        double largestStopStep;
    } const cases[] = {
        {"silence", Steady(500, 0, 0), 0, 0, 0, 0, 0, 0},
        {"full scale on one channel for 50 frames",
         Join({Steady(300, 0.5f, 0.5f), Steady(50, 1.0f, 0.5f), Steady(650, 0.5f, 0.5f)}), 1.0, 50, 0.25, 0.25, 0, 0},
        {"over full scale both ways, on both channels",
         Join({Steady(100, 0.2f, 0.2f), Steady(10, -1.5f, 1.25f), Steady(100, 0.2f, 0.2f)}), 1.5, 20, 0.1, 0.01, 0, 0},
        {"a loud sound cut off, then a quiet one fading out",
         Join({Steady(50, 0.3f, -0.25f), Steady(20, 0, 0), {{0.02f, 0.01f}, {0.01f, 0.0f}}, Steady(30, 0, 0)}), 0.3, 0,
         0, 0, 2, 0.3},
        {"gaps shorter than 10 frames are no stops",
         Join({Steady(50, 0.3f, 0.3f), Steady(9, 0, 0), Steady(50, 0.3f, 0.3f)}), 0.3, 0, 0, 0, 0, 0},
        {"the step into silence and the one before it",
         Join({Steady(10, 0.1f, 0.1f), {{0.5f, 0.1f}, {0.2f, 0.1f}}, Steady(10, 0, 0)}), 0.5, 0, 0, 0, 1, 0.3},
    };
    for (const Case& c : cases) {
        const MixFigures f = MeasureMix(Stereo(c.frames), kRate);
        EXPECT_DOUBLE_EQ(f.seconds, c.frames.size() / 1000.0) << c.what;
        EXPECT_FLOAT_EQ(f.peak, c.peak) << c.what;
        EXPECT_EQ(f.clipped, c.clipped) << c.what;
        // Clipped share is counted per sample over both channels, hence twice the frame count.
        EXPECT_DOUBLE_EQ(f.clippedShare, c.clipped / (2.0 * c.frames.size())) << c.what;
        EXPECT_DOUBLE_EQ(f.worstWindowShare, c.worstWindowShare) << c.what;
        // With nothing clipped every window ties, so the position is not checked.
        if (c.clipped > 0) {
            EXPECT_DOUBLE_EQ(f.worstWindowAt, c.worstWindowAt) << c.what;
        }
        EXPECT_EQ(f.stops, c.stops) << c.what;
        EXPECT_NEAR(f.largestStopStep, c.largestStopStep, 1e-6) << c.what;
    }
}

}  // namespace
}  // namespace mix_meter
