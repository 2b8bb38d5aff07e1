// Time to mix one second of sound at 44100 Hz with 16 looping voices, half of them resampled from 22050 Hz,
// in the 735-frame pieces a frame's worth of sound takes.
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

}  // namespace

BENCHMARK_MAIN();
