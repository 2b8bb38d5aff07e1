#include "framework/sound_control.h"

#include <gtest/gtest.h>

#include "kit/sound/mixer.h"
#include "kit/sound/sound.h"
#include "kit/system/log.h"
#include "tests/framework/wav_bytes.h"
#include "tests/framework/work_folder.h"

namespace {

constexpr int16_t kRampStep = 3;
// Output frames a stopped sound takes to fade out.
const int kFade = kit::Voice::FadeFrames(kit::Mixer::kDefaultRate);

// Music that rises by kRampStep per frame, so a sample tells how far into the music it was taken.
std::vector<uint8_t> RampWav(int frames) {
    return WavBytes(frames, [](int i) { return static_cast<int16_t>(i * kRampStep); });
}

std::vector<uint8_t> LevelWav(int frames, int16_t level) {
    return WavBytes(frames, [level](int) { return level; });
}

class SoundControlTest : public ::testing::Test {
protected:
    void SetUp() override { kit::InitSoundMem(); }
    void TearDown() override {
        kit::InitSoundMem();
        kit::LogClose();
    }

    // Lets the mixer run for some frames, as the audio device would.
    static void Advance(int frames) {
        std::vector<float> out(2 * static_cast<size_t>(frames));
        kit::SoundMixer().Mix(out.data(), frames);
    }
    // The left channel of the next frame the mixer gives.
    static float NextSample() {
        float out[2];
        kit::SoundMixer().Mix(out, 1);
        return out[0];
    }
    // The sample the ramp music gives at a frame.
    static float RampAt(int frame) { return static_cast<float>(frame * kRampStep) / 32768.0f; }

    WorkFolder folder;
};

TEST_F(SoundControlTest, FoldersLoadExactExtensionsFirstNameFoundWinsAndKeepMusicAndEffectsApart) {
    WorkFolder::Write("file/sound/BGM/a/main.ogg", LevelWav(4410, 1000));  // 100 ms
    WorkFolder::Write("file/sound/BGM/b/main.ogg", LevelWav(8820, 1000));  // 200 ms, found later
    WorkFolder::Write("file/sound/BGM/theme.OGG", LevelWav(4410, 1000));
    WorkFolder::Write("file/sound/BGM/broken.wav", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'});
    WorkFolder::Write("file/sound/SE/main.ogg", LevelWav(441, 1000));
    WorkFolder::Write("file/sound/SE/a/se_break.wav", LevelWav(441, 1000));
    WorkFolder::Write("file/sound/SE/se_break.wav", LevelWav(882, 1000));  // found after a/

    ZUV::SoundControl sound;
    sound.LoadBGMFolder("file/sound/BGM/*");
    sound.LoadSEFolder("file/sound/SE/*");
    sound.LoadSEFolder("file/sound/none/*");

    EXPECT_EQ(sound.bgmHandles.size(), 2u);
    EXPECT_EQ(sound.bgmHandles.count("theme.OGG"), 0u);
    EXPECT_GT(sound.bgmHandles.at("main.ogg"), 0);
    EXPECT_EQ(sound.bgmLengths.at("main.ogg"), 100);
    EXPECT_EQ(sound.bgmHandles.at("broken.wav"), -1);
    EXPECT_EQ(sound.bgmLengths.at("broken.wav"), -1);

    EXPECT_EQ(sound.seHandles.size(), 2u);
    EXPECT_GT(sound.seHandles.at("main.ogg"), 0);
    EXPECT_NE(sound.seHandles.at("main.ogg"), sound.bgmHandles.at("main.ogg"));
    EXPECT_EQ(kit::GetSoundTotalTime(sound.seHandles.at("se_break.wav")), 10);
}

TEST_F(SoundControlTest, MusicKeepsPlayingResumesFromItsStopAndRestartsFromTheTop) {
    WorkFolder::Write("file/sound/BGM/main.ogg", RampWav(10000));
    ZUV::SoundControl sound;
    sound.LoadBGMFolder("file/sound/BGM/*");
    const int music = sound.bgmHandles.at("main.ogg");

    sound.PlayBGM();
    EXPECT_EQ(kit::CheckSoundMem(music), 1);
    Advance(2000);
    for (int frame = 0; frame < 3; ++frame) sound.PlayBGM();  // every play frame asks again
    EXPECT_NEAR(NextSample(), RampAt(2000), 0.01f) << "a sounding music must not start again";

    sound.StopBGM();
    EXPECT_EQ(kit::CheckSoundMem(music), 0);
    Advance(kFade);  // the stopped music fades out
    sound.ResumeBGM();
    EXPECT_EQ(kit::CheckSoundMem(music), 1);
    Advance(kFade);  // the resumed music fades in
    EXPECT_NEAR(NextSample(), RampAt(2001 + kFade), 0.01f) << "resume goes on from the stop";

    sound.StopBGM();
    Advance(kFade);
    sound.PlayBGM();
    EXPECT_NEAR(NextSample(), RampAt(0), 0.01f) << "play after a stop starts from the top";
}

TEST_F(SoundControlTest, EveryPlaySEStartsAnotherPlayUpToThreeAtOnce) {
    constexpr int16_t kLevel = 6000;
    WorkFolder::Write("file/sound/SE/se_front.wav", LevelWav(4410, kLevel));
    ZUV::SoundControl sound;
    sound.LoadSEFolder("file/sound/SE/*");

    sound.PlaySE("se_front.wav");
    const float one = NextSample();
    sound.PlaySE("se_front.wav");
    const float two = NextSample();
    sound.PlaySE("se_front.wav");
    const float three = NextSample();
    EXPECT_NEAR(one, kLevel / 32768.0f, 0.01f);
    EXPECT_NEAR(two, 2 * one, 0.01f);
    EXPECT_NEAR(three, 3 * one, 0.01f);
    sound.PlaySE("se_front.wav");
    Advance(kFade);  // the oldest play's sound fades out
    EXPECT_NEAR(NextSample(), 3 * one, 0.01f) << "three plays at most sound at once: a fourth takes the oldest's place";
}

TEST_F(SoundControlTest, MissingNamesAreReportedOncePerNameAndLookupsByNameSilenceThem) {
    WorkFolder::Write("file/sound/SE/broken.wav", {'R', 'I', 'F', 'F'});
    kit::LogOpen();
    {
        ZUV::SoundControl sound;
        sound.LoadSEFolder("file/sound/SE/*");
        for (int i = 0; i < 100; ++i) sound.PlaySE("se_nowhere.wav");
        sound.PlaySE("se_elsewhere.wav");
        sound.PlaySE("se_elsewhere.wav");
        sound.PlaySE("broken.wav");  // loaded as -1: known, so silent
        sound.PlaySE("main.ogg");    // reported here, and by PlayBGM all the same: each keeps its own set
    }
    // Stop and resume each look the music up by name, which adds it with the handle 0: from then on
    // PlayBGM finds it and says nothing.
    struct LookUp {
        const char* what;
        void (ZUV::SoundControl::*call)();
    };
    for (const LookUp& lookUp : {LookUp{"StopBGM", &ZUV::SoundControl::StopBGM},
                                 LookUp{"ResumeBGM", &ZUV::SoundControl::ResumeBGM}}) {
        ZUV::SoundControl sound;
        (sound.*lookUp.call)();
        ASSERT_EQ(sound.bgmHandles.count("main.ogg"), 1u) << lookUp.what;
        EXPECT_EQ(sound.bgmHandles.at("main.ogg"), 0) << lookUp.what;
        sound.PlayBGM();
    }
    const int linesBeforePlayBGM = WorkFolder::CountIn("Log.txt", "Caution!!");
    {
        ZUV::SoundControl sound;
        for (int i = 0; i < 3; ++i) sound.PlayBGM();
        EXPECT_EQ(sound.bgmHandles.count("main.ogg"), 0u);
    }
    kit::LogClose();

    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution!! se_nowhere.wavが見つかりません\r\n"), 1);
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution!! se_elsewhere.wavが見つかりません\r\n"), 1);
    // The kit's line for the load that failed, and nothing from playing it.
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Sound file could not be loaded: file/sound/SE/broken.wav\r\n"), 1);
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "broken.wav"), 1);
    EXPECT_EQ(linesBeforePlayBGM, 3);
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution!! main.oggが見つかりません\r\n"), 2)
        << "once by PlaySE, once by PlayBGM";
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution!!"), 4);
}

}  // namespace
