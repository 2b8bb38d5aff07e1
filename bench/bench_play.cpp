// The play's speed, headless on one core:
//   - frames per second of a busy play (a 4750-frame play through every mode, played back from its
//     events), with the game's images drawn, and with no images loaded (every draw call is still made
//     but finds no image: the renderer has no switch that skips only the pixels);
//   - a replay of 2,100 frames (the demo's length) played back and checked frame by frame against the
//     recorded play, without images;
//   - one frame of the game-over sequence (its noise makes 307,200 draws of the replay generator and a
//     full-screen picture each frame), with the game's images.
// The images are the generated game data of the run folder beside the benchmark's folder (run/file).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/object_registry.h"
#include "frontend/records/replay_file.h"
#include "kit/backend/headless/headless_backend.h"
#include "kit/input/pad_key_table.h"
#include "kit/kit.h"
#include "kit/system/mt_random.h"
#include "play/drev.h"
#include "play/play_fingerprint.h"
#include "tests/play/play_data.h"
#include "tools/record_demo/play_bot.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSeed = 56;  // the bot reaches every mode with it and dies after about 4750 frames
constexpr int kReplayFrames = 2100;

// The kit started headless in a folder of its own, the devices driven by `pad`.
struct Bench {
    Bench() {
        std::string pattern = (fs::temp_directory_path() / "vorla-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            folder = pattern;
            fs::current_path(folder);
        }
        std::error_code error;
        runFolder = fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "run";
        kit::HeadlessOptions options;
        options.devices = [this](int64_t, kit::DeviceState& out) { kit::HoldForMask(pad ? pad() : 0, out); };
        kit::SetBackend(kit::MakeHeadlessBackend(std::move(options)));
        kit::KitInit();
        Record();
    }
    ~Bench() {
        kit::KitEnd();
        kit::SetBackend(nullptr);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    ZUV::shared_object<PublicData> MakeData(bool withImages) const {
        ZUV::shared_object<PublicData> data(new PublicData);
        data->soundControl = ZUV::shared_object<ZUV::SoundControl>(new ZUV::SoundControl);
        data->enemyManage = ZUV::shared_object<EnemyManage>(new EnemyManage);
        data->effectManage = ZUV::shared_object<EffectManage>(new EffectManage);
        play_test::LoadImages(*data, withImages ? (runFolder / "file/graph/*").string() : "");
        return data;
    }

    // A playback of the recorded play.
    std::unique_ptr<Drev> Playback(const ZUV::shared_object<PublicData>& data) const {
        data->replayPlayback = 1;
        data->replayPath = "busy.rep";
        return std::make_unique<Drev>(data);
    }

    static void Frame(Drev& drev) {
        drev.Update();
        kit::ScreenFlip();
        kit::ProcessMessage();
    }

    // The bot's live play, once: its events go to "busy.rep"; the state of its first 2,100 frames is kept.
    void Record() {
        const ZUV::shared_object<PublicData> data = MakeData(false);
        auto drev = std::make_unique<Drev>(data);
        kit::SeedRandom(kSeed);
        drev->seed = kSeed;
        PlayBot bot;
        pad = [&] { return bot.Keys(*drev); };
        while (drev->player->alive != 0) {
            drev->playInput->Update();
            drev->menuInput->Update();
            drev->Draw();
            drev->Step();
            if (drev->frame <= kReplayFrames) states.push_back(FingerprintPlay(*drev, {}));
            kit::ScreenFlip();
        }
        pad = {};
        lastLiveFrame = drev->frame - 1;
        drev.reset();
        ReplayHead head;
        head.seed = data->seed;
        WriteReplayFile("busy.rep", head, data->lastInput->events);
        ObjectRegistry::Instance().Clear();
    }

    fs::path folder;
    fs::path runFolder;
    std::function<uint32_t()> pad;
    std::vector<PlayFingerprint> states;  // after each of the first 2,100 frames
    int lastLiveFrame = 0;         // the play's frames before the one it dies in
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

void BM_BusyPlayFrame(benchmark::State& state) {
    Bench& bench = Shared();
    const ZUV::shared_object<PublicData> data = bench.MakeData(state.range(0) != 0);
    std::unique_ptr<Drev> drev = bench.Playback(data);
    for (auto _ : state) {
        if (drev->frame >= bench.lastLiveFrame) {
            state.PauseTiming();
            drev = bench.Playback(data);
            state.ResumeTiming();
        }
        Bench::Frame(*drev);
    }
    state.SetItemsProcessed(state.iterations());
    drev.reset();
}
// Every frame of the play once (with images) or five times (without).
BENCHMARK(BM_BusyPlayFrame)->ArgName("images")->Arg(1)->Iterations(4750)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyPlayFrame)->ArgName("images")->Arg(0)->Iterations(5 * 4750)->Unit(benchmark::kMicrosecond);

void BM_VerifyReplay2100Frames(benchmark::State& state) {
    Bench& bench = Shared();
    const ZUV::shared_object<PublicData> data = bench.MakeData(false);
    for (auto _ : state) {
        std::unique_ptr<Drev> drev = bench.Playback(data);
        for (int f = 0; f < kReplayFrames; ++f) {
            Bench::Frame(*drev);
            if (FingerprintPlay(*drev, {}) != bench.states[f]) state.SkipWithError("the replay parted");
        }
    }
}
BENCHMARK(BM_VerifyReplay2100Frames)->Unit(benchmark::kMillisecond);

void BM_GameOverFrame(benchmark::State& state) {
    Bench& bench = Shared();
    const ZUV::shared_object<PublicData> data = bench.MakeData(true);
    data->replayPlayback = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto drev = std::make_unique<Drev>(data);
        drev->player->alive = 0;
        state.ResumeTiming();
        drev->GameOverSequence();
        frames += 300;
    }
    state.counters["seconds_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameOverFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
