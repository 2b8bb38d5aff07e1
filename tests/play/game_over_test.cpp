// The game-over sequence: its 300 frames, the death burst, the noise that fades in with its flashes, the
// replay generator's draws in their order, and a window closed in the middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/graphics/back_screen.h"
#include "kit/graphics/draw_state.h"
#include "kit/sound/sound.h"
#include "kit/sound/volume.h"
#include "kit/system/fnv1a.h"
#include "kit/system/mt_random.h"
#include "tests/play/drev_fixture.h"
#include "tests/play/sound_levels.h"

namespace {

// The draws' maxima, run by run: (max, how many in a row).
using Runs = std::vector<std::pair<int, int64_t>>;

class GameOverTest : public play_test::DrevTest {
protected:
    void Watch() {
        SetReplayRandomTrace([this](int max) {
            if (max == runMax) {
                ++runLength;
                return;
            }
            EndRun();
            runMax = max;
            runLength = 1;
        });
        kit::SetFlipHook([this](int64_t, const uint32_t* pixels) {
            // Only the frames the test looks at are looked at; the place and the picture matter for the
            // burst's frames only.
            const int f = static_cast<int>(frames.size());
            const bool burst = f < 40;
            Shown shown;
            if (f > 61 && f % 10 != 0 && f % 10 != 9 && f != 71 && f != 299) {
                frames.push_back(shown);
                return;
            }
            kit::Fnv1a64 hash;
            for (int i = 0; i < 640 * 480; ++i) {
                const uint32_t rgb = pixels[i] & 0xFFFFFF;
                shown.brightest = std::max<uint32_t>(shown.brightest, rgb & 0xFF);
                if (shown.levels.size() < 4) shown.levels.insert(rgb & 0xFF);
                if (!burst) continue;
                if (rgb != 0) {
                    shown.box[0] = std::min(shown.box[0], i % 640);
                    shown.box[1] = std::max(shown.box[1], i % 640);
                    shown.box[2] = std::min(shown.box[2], i / 640);
                    shown.box[3] = std::max(shown.box[3], i / 640);
                }
                hash.AddLittleEndian(rgb, 3);
            }
            shown.hash = hash.Value();
            frames.push_back(shown);
        });
    }

    // The draws' maxima so far, the current run included.
    Runs AllRuns() {
        EndRun();
        return runs;
    }

    struct Shown {
        uint32_t brightest = 0;
        std::set<uint32_t> levels;           // the first few blue levels seen
        int box[4] = {640, -1, 480, -1};     // left, right, top, bottom of what is not black (inclusive)
        uint64_t hash = 0;
    };
    void EndRun() {
        if (runLength > 0) runs.emplace_back(runMax, runLength);
        runLength = 0;
    }

    Runs runs;
    int runMax = -1;
    int64_t runLength = 0;
    std::vector<Shown> frames;
};

constexpr int64_t kScreen = 640 * 480;

TEST_F(GameOverTest, ThreeHundredFramesOfBurstThenNoiseFadingInWithFlashes) {
    data->graphHandleMap.Add("death_eff.bmp", std::string(VORLA_RUN_DIR) + "/file/graph/death_eff.bmp");
    MakePlay();
    drev->player->alive = 0;
    const int frame = drev->frame;
    Watch();
    drev->GameOverSequence();

    EXPECT_EQ(drev->frame, frame + 300);
    ASSERT_EQ(frames.size(), 300u);
    // The binary noise first; the grey noise from frame 60 on, after the background's draws of that frame.
    const Runs expected = {{1000, kScreen}, {255, 119 * kScreen}, {280, 1}, {255, 120 * kScreen}, {440, 1}, {255, kScreen}};
    EXPECT_EQ(AllRuns(), expected);

    // The burst: 16 pictures two frames each at the place of death, the last held until frame 39.
    for (int f = 0; f < 40; ++f) {
        EXPECT_GT(frames[f].brightest, 0u) << f;
        EXPECT_GE(frames[f].box[0], 200 - 64) << f;
        EXPECT_LE(frames[f].box[1], 200 + 64) << f;
        EXPECT_GE(frames[f].box[2], 240 - 64) << f;
        EXPECT_LE(frames[f].box[3], 240 + 64) << f;
    }
    for (int f = 0; f < 30; f += 2) EXPECT_EQ(frames[f].hash, frames[f + 1].hash) << f;
    for (int f = 2; f < 32; f += 2) EXPECT_NE(frames[f].hash, frames[f - 1].hash) << f;
    for (int f = 31; f < 40; ++f) EXPECT_EQ(frames[f].hash, frames[30].hash) << f;
    for (int f = 40; f < 60; ++f) EXPECT_EQ(frames[f].brightest, 0u) << f;

    // The noise over a black screen: its brightest level is its opacity, c / 180 (c / 18 on flash frames,
    // held at 255). The first noise is binary: black or full.
    EXPECT_EQ(frames[60].levels, (std::set<uint32_t>{0, 85}));
    const std::pair<int, uint32_t> opacity[] = {{61, 86}, {69, 97}, {70, 255}, {71, 100}, {100, 141}, {110, 255},
                                                {150, 255}, {179, 253}, {180, 255}, {299, 255}};
    for (const auto& [f, brightest] : opacity) EXPECT_EQ(frames[f].brightest, brightest) << f;

    const kit::DrawState& state = kit::CurrentDrawState();
    EXPECT_EQ(state.blendMode, kit::KIT_BLENDMODE_NOBLEND);
}

// The first noise picture, shown from frame 60, is white where the replay generator's draw for its pixel was
// odd and black where it was even (seen here over black at that frame's opacity, 85).
TEST_F(GameOverTest, TheFirstNoiseIsWhiteWhereItsPixelsDrawWasOdd) {
    RestartKit(61);
    MakePlay();
    drev->player->alive = 0;
    std::vector<uint32_t> shown;
    int f = 0;
    kit::SetFlipHook([&shown, &f](int64_t, const uint32_t* pixels) {
        if (f++ == 60) shown.assign(pixels, pixels + kScreen);
    });
    kit::SeedRandom(321);
    drev->GameOverSequence();
    kit::SetFlipHook({});
    ASSERT_EQ(shown.size(), static_cast<size_t>(kScreen));

    kit::SeedRandom(321);
    int64_t wrong = 0;
    for (int64_t i = 0; i < kScreen; ++i) {
        const uint32_t expected = kit::GetRandom(1000) % 2 == 1 ? 85 : 0;
        wrong += (shown[i] & 0xFF) != expected;
    }
    EXPECT_EQ(wrong, 0);
}

// The music plays on at full volume, then from frame 60 fades out by frame 180 while the noise sound, started
// silent with the sequence, rises to full; at the end both stop and the music's volume is back at full.
TEST_F(GameOverTest, TheMusicFadesOutAsTheNoiseSoundRisesFromSilence) {
    MakePlay();
    play_test::SoundLevels sounds(*data->soundControl, {"meka_ge_tele_suna01.mp3"}, 6);
    const int music = data->soundControl->bgmHandles.at("main.ogg");
    const int noise = data->soundControl->seHandles.at("meka_ge_tele_suna01.mp3");
    std::vector<play_test::SoundLevels::Gains> heard;
    bool noisePlaysAtFirst = false;
    kit::SetFlipHook([&](int64_t, const uint32_t*) {
        if (heard.empty()) noisePlaysAtFirst = kit::CheckSoundMem(noise) == 1;
        heard.push_back(sounds.Next());
    });
    drev->player->alive = 0;
    drev->GameOverSequence();
    kit::SetFlipHook({});

    ASSERT_EQ(heard.size(), 300u);
    EXPECT_TRUE(noisePlaysAtFirst) << "the noise sound starts with the sequence";
    auto gain = [](int volume) { return kit::MillibelsToGain(kit::VolumeToMillibels(volume)); };
    for (int f = 0; f < 300; ++f) {
        const double t = 2.125 * (f - 60);
        const int musicVolume = f < 60 ? 255 : static_cast<int>(255 - t);
        const int noiseVolume = f < 60 ? 0 : static_cast<int>(t);
        ASSERT_NEAR(heard[f].music, gain(musicVolume), 1e-4) << "frame " << f << ": music at volume " << musicVolume;
        ASSERT_NEAR(heard[f].effect, gain(noiseVolume), 1e-4) << "frame " << f << ": noise at volume " << noiseVolume;
    }

    EXPECT_EQ(kit::CheckSoundMem(music), 0) << "the music stopped";
    EXPECT_EQ(kit::CheckSoundMem(noise), 0) << "the noise sound stopped";
    kit::PlaySoundMem(music, kit::KIT_PLAYTYPE_LOOP);
    EXPECT_NEAR(sounds.Next().music, 1.0, 1e-4) << "the music's volume is back at full for the next play";
}

// Its two sounds are looked up by name, which makes a missing one known with the handle 0: the noise sound
// then plays nothing and is not reported missing.
TEST_F(GameOverTest, AMissingNoiseSoundIsLookedUpIntoTheMapAndNotReported) {
    RestartKit(1);
    MakePlay();
    drev->player->alive = 0;
    drev->GameOverSequence();
    const auto& effects = data->soundControl->seHandles;
    ASSERT_EQ(effects.count("meka_ge_tele_suna01.mp3"), 1u);
    EXPECT_EQ(effects.at("meka_ge_tele_suna01.mp3"), 0);
    EXPECT_EQ(data->soundControl->bgmHandles.at("main.ogg"), 0);
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "meka_ge_tele_suna01.mp3"), 0);
}

// A window closed during the sequence ends it after that frame: frame 100 is the last.
TEST_F(GameOverTest, AClosedWindowEndsItAfterThatFrame) {
    RestartKit(101);
    MakePlay();
    drev->player->alive = 0;
    const int frame = drev->frame;
    Watch();
    drev->GameOverSequence();
    EXPECT_EQ(drev->frame, frame + 101);
    EXPECT_EQ(frames.size(), 101u);
    int64_t noise = 0;
    for (const auto& [max, count] : AllRuns()) noise += max == 255 ? count : 0;
    EXPECT_EQ(noise, 41 * kScreen);
}

}  // namespace
