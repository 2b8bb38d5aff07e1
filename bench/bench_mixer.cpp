// Time to mix one second of sound at 44100 Hz in the 735-frame pieces a frame's worth of sound takes: with
// 16 looping voices, half of them resampled from 22050 Hz (loud enough together for the limiter to work);
// and with 8 effects of three voices each played again every frame, so that every play takes over a voice
// whose old sound fades out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "kit/sound/mixer.h"

namespace {

std::shared_ptr<const kit::PcmClip> Tone(int rate, int channels, double hertz) {
    auto clip = std::make_shared<kit::PcmClip>();
    clip->rate = rate;
    clip->channels = channels;
    for (int i = 0; i < rate / 2; ++i) {
        for (int c = 0; c < channels; ++c) {
            clip->samples.push_back(static_cast<int16_t>(8000 * std::sin(2 * M_PI * hertz * i / rate)));
        }
    }
    return clip;
}

void BM_MixOneSecond16Voices(benchmark::State& state) {
    kit::Mixer mixer;
    for (int i = 0; i < 16; ++i) {
        std::vector<std::unique_ptr<kit::PcmStream>> streams;
        streams.push_back(std::make_unique<kit::ClipStream>(Tone(i % 2 ? 22050 : 44100, 1 + i % 2, 220.0 + 50 * i)));
        const int handle = mixer.Add(std::move(streams));
        mixer.Play(handle, true, true);
    }
    std::vector<float> out(2 * 735);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) mixer.Mix(out.data(), 735);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneSecond16Voices)->Unit(benchmark::kMillisecond);

void BM_MixOneSecondTakingOverVoices(benchmark::State& state) {
    kit::Mixer mixer;
    std::vector<int> handles;
    for (int i = 0; i < 8; ++i) {
        const auto tone = Tone(44100, 1, 300.0 + 70 * i);
        std::vector<std::unique_ptr<kit::PcmStream>> streams;
        for (int voice = 0; voice < 3; ++voice) streams.push_back(std::make_unique<kit::ClipStream>(tone));
        handles.push_back(mixer.Add(std::move(streams)));
    }
    std::vector<float> out(2 * 735);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            for (const int handle : handles) mixer.Play(handle, false, true);
            mixer.Mix(out.data(), 735);
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneSecondTakingOverVoices)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
