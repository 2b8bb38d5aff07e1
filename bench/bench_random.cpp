// Replay-generator draws per second: the game-over picture draws 307,200 of them a frame, twice.
#include <benchmark/benchmark.h>

#include "kit/system/mt_random.h"

namespace {

void BM_GetRandom(benchmark::State& state) {
    kit::SeedRandom(4357);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kit::GetRandom(1000));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetRandom);

// One game-over frame's worth of draws: a noise value and a brightness for every pixel of the screen.
void BM_GameOverFrameDraws(benchmark::State& state) {
    kit::SeedRandom(4357);
    constexpr int kPixels = 640 * 480;
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < kPixels; ++i) sum += kit::GetRandom(1000);
        for (int i = 0; i < kPixels; ++i) sum += kit::GetRandom(255);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kPixels);
}
BENCHMARK(BM_GameOverFrameDraws)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
