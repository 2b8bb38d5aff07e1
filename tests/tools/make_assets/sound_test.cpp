// The sounds as the mixer will meet them: levels with headroom, clean starts and ends, a music loop whose
// end meets its start, and a static that holds its level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/make_assets/generate.h"
#include "tools/make_assets/sounds.h"

namespace assets {
namespace {

double Decibels(float peak) { return 20.0 * std::log10(peak); }

std::vector<const Asset*> Effects() {
    std::vector<const Asset*> out;
    for (const Asset& asset : Catalogue()) {
        if (asset.format == Format::Wav || asset.format == Format::Mp3) out.push_back(&asset);
    }
    return out;
}

TEST(Sounds, EffectsLeaveHeadroomAndStartAndEndInSilence) {
    for (const Asset* asset : Effects()) {
        SCOPED_TRACE(asset->name);
        const Pcm pcm = RenderSound(*asset);
        ASSERT_EQ(pcm.channels, 1);
        ASSERT_EQ(pcm.rate, 44100);
        EXPECT_NEAR(pcm.Frames() * 1000.0 / pcm.rate, asset->milliseconds, 1.0);
        EXPECT_NEAR(Decibels(Peak(pcm)), -15.0, 0.5);
        EXPECT_LT(std::fabs(pcm.samples.front()), 0.005f);
        EXPECT_LT(std::fabs(pcm.samples.back()), 0.005f);
    }
}

// The music at its peak with three plays of the loudest effect in phase still stays under -1 dBFS, as the
// game can play them together.
TEST(Sounds, ThreePlaysOfAnEffectOverTheMusicStayClearOfFullScale) {
    float loudest = 0.0f;
    for (const Asset* asset : Effects()) loudest = std::max(loudest, Peak(RenderSound(*asset)));
    const float music = Peak(RenderSound(*FindAsset("main.ogg")));
    EXPECT_LT(Decibels(music + 3 * loudest), -1.0);
}

TEST(Sounds, LevelUpBlipStrikesAtOnce) {
    const Pcm pcm = RenderSound(*FindAsset("se_gauge.wav"));
    const float peak = Peak(pcm);
    size_t first = 0;
    while (first < pcm.samples.size() && std::fabs(pcm.samples[first]) < 0.5f * peak) ++first;
    EXPECT_LT(first, 441u);  // within 10 ms
}

TEST(Sounds, StaticHoldsASteadyLevel) {
    const Pcm pcm = RenderSound(*FindAsset("meka_ge_tele_suna01.mp3"));
    const size_t window = 11025;  // a quarter of a second
    std::vector<double> levels;
    for (size_t start = window; start + 2 * window <= pcm.samples.size(); start += window) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i) sum += pcm.samples[i] * pcm.samples[i];
        levels.push_back(std::sqrt(sum / window));
    }
    ASSERT_GE(levels.size(), 18u);
    const auto [low, high] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_GT(*low, 0.0);
    EXPECT_LT(*high / *low, 1.3);
}

TEST(Sounds, MusicIsExactlyOneLoopWhoseEndMeetsItsStart) {
    const Pcm pcm = RenderSound(*FindAsset("main.ogg"));
    ASSERT_EQ(pcm.channels, 2);
    ASSERT_EQ(pcm.Frames(), static_cast<size_t>(kMusicLoopFrames));
    EXPECT_NEAR(Decibels(Peak(pcm)), -9.0, 0.5);
    const size_t frames = pcm.Frames();
    for (int channel = 0; channel < 2; ++channel) {
        std::vector<float> steps;
        for (size_t i = 1; i < frames; ++i) {
            steps.push_back(std::fabs(pcm.samples[i * 2 + channel] - pcm.samples[(i - 1) * 2 + channel]));
        }
        std::sort(steps.begin(), steps.end());
        const float usual = steps[steps.size() * 99 / 100];
        const float seam = std::fabs(pcm.samples[channel] - pcm.samples[(frames - 1) * 2 + channel]);
        EXPECT_LE(seam, usual) << "channel " << channel;
        // The seam is not silence: the loop plays through it.
        EXPECT_GT(std::fabs(pcm.samples[(frames - 1) * 2 + channel]) + std::fabs(pcm.samples[channel]), 1e-4f);
    }
}

}  // namespace
}  // namespace assets
