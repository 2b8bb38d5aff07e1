// The limiter as the mixer applies it: mixes of voices whose samples the test knows, compared sample by
// sample with their plain sum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/sound/mixer.h"

namespace kit {
namespace {

constexpr int kRate = Mixer::kDefaultRate;

int Frames(double seconds) { return static_cast<int>(seconds * kRate); }

// One voice of a test mix: a sine, or white noise, of a peak amplitude, silent until `start`, rising over
// `onset` seconds, lasting `length` seconds; on both channels, or on one only.
struct Part {
    double amplitude;
    double hertz;  // 0: noise
    double start;
    double onset;
    double length;
    enum { kBoth, kLeft, kRight } channels = kBoth;
};

// The part's interleaved stereo samples, as 16-bit steps.
std::vector<float> Render(const Part& part, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames), 0.0f);
    uint32_t noise = 12345;
    for (int i = Frames(part.start); i < std::min(frames, Frames(part.start + part.length)); ++i) {
        const double t = static_cast<double>(i) / kRate - part.start;
        noise = noise * 1664525u + 1013904223u;
        const double wave = part.hertz > 0 ? std::sin(2 * M_PI * part.hertz * t) : (noise >> 8) / 8388608.0 - 1.0;
        const double rise = part.onset > 0 ? std::min(1.0, t / part.onset) : 1.0;
        const long step = std::lround(32767 * part.amplitude * rise * wave);
        const float sample = static_cast<float>(step) / 32768.0f;
        out[2 * i] = part.channels == Part::kRight ? 0.0f : sample;
        out[2 * i + 1] = part.channels == Part::kLeft ? 0.0f : sample;
    }
    return out;
}

int AddPart(Mixer& mixer, const std::vector<float>& samples) {
    auto clip = std::make_shared<PcmClip>();
    clip->rate = kRate;
    clip->channels = 2;
    for (const float s : samples) clip->samples.push_back(static_cast<int16_t>(std::lround(s * 32768.0f)));
    std::vector<std::unique_ptr<PcmStream>> streams;
    streams.push_back(std::make_unique<ClipStream>(clip));
    return mixer.Add(std::move(streams));
}

// Below the threshold every sample passes exactly as the voices sum. Above it the gain comes down smoothly
// (never by more than a tenth from one frame to the next, where a clamp would flatten each loud peak in one
// step), the same on both channels, so that no sample goes over the threshold, and holds the mix near it;
// when the loud part ends the gain comes back to exactly 1. The device may ask for any number of frames at
// a time: all at once, in the SDL device's 1024, or one by one as the tests of the game's sounds do; the gain
// is smooth within a request and the threshold holds in each.
TEST(Limiter, KeepsLoudMixesUnderTheThresholdWithASmoothGain) {
    struct Case {
        const char* what;
        std::vector<Part> parts;
        double seconds;
        double heldFrom, heldTo;  // where the output's peak must stay near the threshold (none when equal)
        double untouchedFrom;     // from here every sample is the plain sum
    } const cases[] = {
        {"a mix under the threshold", {{0.45, 440, 0, 0, 1}, {0.25, 1000, 0.2, 0.0005, 0.5}}, 1, 0, 0, 0},
        {"a steady loud tone", {{0.9, 440, 0, 0.005, 1}}, 1, 0.01, 1, 1},
        {"three plays of an effect in phase over the music",
         {{0.355, 220, 0, 0.01, 1.5},
          {0.178, 1000, 0.3, 0.0005, 0.3},
          {0.178, 1000, 0.3, 0.0005, 0.3},
          {0.178, 1000, 0.3, 0.0005, 0.3}},
         1.5,
         0.3,
         0.6,
         1.2},
        {"a burst of loud noise over a tone", {{0.8, 0, 0.1, 0.001, 0.3}, {0.2, 300, 0, 0, 1.5}}, 1.5, 0.1, 0.4, 1.2},
        {"a loud tone on one channel turns the other down with it",
         {{0.3, 300, 0, 0, 1.5}, {0.6, 500, 0.1, 0.002, 0.3, Part::kLeft}, {0.6, 700, 0.7, 0.002, 0.3, Part::kRight}},
         1.5,
         0.11,
         1,
         1.3},
        {"a loud tone over a quiet one, then the quiet one alone",
         {{0.2, 300, 0, 0, 2}, {0.7, 500, 0, 0.002, 0.5}},
         2,
         0.01,
         0.5,
         1},
        {"a loud tone after a silence", {{0.9, 440, 0.6, 0.005, 0.4}}, 1, 0.61, 1, 1},
    };
    for (const Case& c : cases) {
        const int frames = Frames(c.seconds);
        std::vector<std::vector<float>> parts;
        std::vector<float> sum(2 * static_cast<size_t>(frames), 0.0f);
        for (const Part& part : c.parts) {
            parts.push_back(Render(part, frames));
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += parts.back()[i];
        }
        for (const int request : {frames, 1024, 1}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(request) + " frames a request");
            Mixer mixer;
            for (const std::vector<float>& samples : parts) mixer.Play(AddPart(mixer, samples), false, true);
            std::vector<float> out(2 * static_cast<size_t>(frames) + 2, 0.5f);  // and a frame past the end
            for (int done = 0; done < frames; done += request)
                mixer.Mix(&out[2 * done], std::min(request, frames - done));
            EXPECT_EQ(out[2 * frames], 0.5f) << "nothing is written past the request";

            float heldPeak = 0.0f;
            float lastGain = 1.0f;
            for (int i = 0; i < frames; ++i) {
                for (const int s : {2 * i, 2 * i + 1}) {
                    ASSERT_LE(std::fabs(out[s]), Limiter::kThreshold) << "frame " << i;
                    if (i >= Frames(c.heldFrom) && i < Frames(c.heldTo))
                        heldPeak = std::max(heldPeak, std::fabs(out[s]));
                    if (i >= Frames(c.untouchedFrom)) {
                        ASSERT_EQ(out[s], sum[s]) << "frame " << i;
                    }
                }
                // The gain, read from the louder channel; the other, where it can be read, has the same.
                const int louder = std::fabs(sum[2 * i]) >= std::fabs(sum[2 * i + 1]) ? 2 * i : 2 * i + 1;
                if (std::fabs(sum[louder]) < 0.05f) continue;  // too quiet to read the gain from
                const float gain = out[louder] / sum[louder];
                const int other = louder ^ 1;
                if (std::fabs(sum[other]) >= 0.05f) {
                    ASSERT_NEAR(out[other] / sum[other], gain, 1e-4f) << "frame " << i;
                }
                ASSERT_LE(gain, 1.0f) << "frame " << i;
                if (request == frames) {
                    ASSERT_NEAR(gain, lastGain, 0.1f * lastGain) << "frame " << i;
                }
                lastGain = gain;
            }
            if (c.heldTo > c.heldFrom) {
                EXPECT_GT(heldPeak, 0.95f * Limiter::kThreshold);
            }
        }
    }
}

// The gain comes back during silence as it does during quiet sound, whatever the device's requests: a
// tone under the threshold after a loud one and a silence longer than the release passes untouched.
TEST(Limiter, ReleasesDuringSilence) {
    const int frames = Frames(1);
    const std::vector<float> loud = Render({0.9, 440, 0, 0.005, 0.2}, frames);
    const std::vector<float> quiet = Render({0.5, 300, 0.5, 0, 0.5}, frames);
    for (const int request : {735, 1}) {
        Mixer mixer;
        mixer.Play(AddPart(mixer, loud), false, true);
        mixer.Play(AddPart(mixer, quiet), false, true);
        std::vector<float> out(2 * static_cast<size_t>(frames));
        for (int done = 0; done < frames; done += request) mixer.Mix(&out[2 * done], std::min(request, frames - done));
        for (int s = 2 * Frames(0.5); s < 2 * frames; ++s) {
            ASSERT_EQ(out[s], quiet[s]) << "sample " << s << ", " << request << " frames a request";
        }
    }
}

// The gain comes down in a straight line over the attack time (44 frames at 44,100 Hz) that ends at a loud
// frame, however little it is over the threshold, and not earlier for one up to twice the threshold: over a
// steady half of full scale the 43 frames before the loud one are each turned down more than the last (the
// loud frame takes the 44th step), and every frame before them is untouched.
TEST(Limiter, TheGainComesDownTheAttackTimeBeforeALoudFrame) {
    constexpr int kFrames = 1000;
    constexpr int kLoudFrom = 500;
    constexpr int kTurnedDownFrom = kLoudFrom - 43;
    const std::vector<float> steady(2 * kFrames, 0.5f);
    for (const float burst : {0.25f, 0.5f, 0.96875f}) {
        SCOPED_TRACE("a peak of " + std::to_string(0.5f + burst));
        std::vector<float> loud(2 * kFrames, 0.0f);
        std::fill(loud.begin() + 2 * kLoudFrom, loud.begin() + 2 * (kLoudFrom + 100), burst);
        Mixer mixer;
        mixer.Play(AddPart(mixer, steady), false, true);
        mixer.Play(AddPart(mixer, loud), false, true);
        std::vector<float> out(2 * kFrames);
        mixer.Mix(out.data(), kFrames);
        for (int i = 0; i < kTurnedDownFrom; ++i) ASSERT_EQ(out[2 * i], 0.5f) << "frame " << i;
        for (int i = kTurnedDownFrom; i < kLoudFrom; ++i) ASSERT_LT(out[2 * i], out[2 * i - 2]) << "frame " << i;
        EXPECT_LE(out[2 * kLoudFrom], Limiter::kThreshold);
    }
}

// A frame far louder still (three voices at full scale over the music) starts the gain down earlier than the
// attack time, so that the gain never falls by more than the attack's ratio (2.2%) a frame.
TEST(Limiter, AFarLouderFrameStartsTheGainDownEarlierNotFaster) {
    constexpr int kFrames = 1000;
    constexpr int kLoudFrom = 500;
    Mixer mixer;
    mixer.Play(AddPart(mixer, std::vector<float>(2 * kFrames, 0.5f)), false, true);
    std::vector<float> loud(2 * kFrames, 0.0f);
    std::fill(loud.begin() + 2 * kLoudFrom, loud.begin() + 2 * (kLoudFrom + 100), 0.96875f);
    for (int i = 0; i < 3; ++i) mixer.Play(AddPart(mixer, loud), false, true);
    std::vector<float> out(2 * kFrames);
    mixer.Mix(out.data(), kFrames);
    const float mostFall = std::exp(-1.0f / static_cast<float>(Frames(Limiter::kAttackSeconds)));
    for (int i = 1; i < kLoudFrom; ++i) ASSERT_GE(out[2 * i], out[2 * i - 2] * mostFall * 0.9999f) << "frame " << i;
    EXPECT_LT(out[2 * (kLoudFrom - 44)], 0.5f);
    EXPECT_LE(out[2 * kLoudFrom], Limiter::kThreshold);
}

}  // namespace
}  // namespace kit
