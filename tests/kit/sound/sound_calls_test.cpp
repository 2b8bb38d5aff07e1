/*
 * Drives the kit's sound calls through a headless backend, where each flip makes the mixer take a
 * fixed slice of frames, so a sound's playing time can be checked by counting flips. The fixture
 * installs the backend, starts the device and frees every sound before each test, then undoes
 * those steps in the opposite order after it. Test files are built in memory by the fixtures,
 * written into a temporary folder and loaded by path. The log tests work inside that folder and
 * count exact lines in Log.txt, which tells a file that fails to decode apart from one the load
 * budget refuses.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>

#include "kit/backend/headless/headless_backend.h"
#include "kit/sound/sound.h"
#include "kit/sound/sound_decoder.h"
#include "kit/sound/sound_device.h"
#include "kit/system/load_budget.h"
#include "kit/system/log.h"
#include "tests/framework/work_folder.h"
#include "tests/kit/sound/sound_fixtures.h"
#include "tests/kit/system/temp_folder.h"

namespace kit {
namespace {

using test::Tone;

// The kit's calls over the headless device, which takes 735 frames from the mixer at every flip.
class SoundCalls : public testing::Test {
protected:
    // Backend first, then the device, then an empty sound table; TearDown undoes them in the
    // opposite order.
    void SetUp() override {
        SetBackend(MakeHeadlessBackend());
        StartSoundDevice();
        InitSoundMem();
    }
    // Sounds are freed while the device still runs, and the backend is dropped last.
    void TearDown() override {
        InitSoundMem();
        StopSoundDevice();
        SetBackend(nullptr);
    }

    // Returns the full path of the written file, for loads that take a path.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        folder_.Write(name, bytes);
        return folder_ / name;
    }
    // Each Present is one frame; at 735 mixer frames a flip, 60 flips make one second of 44100 Hz
    // sound.
    static void Flip(int frames = 1) {
        for (int i = 0; i < frames; ++i) GetBackend().Present(nullptr);
    }

    TempFolder folder_;
};

TEST_F(SoundCalls, EffectPlaysForItsLengthInFlippedFrames) {
    // 4410 frames at 44100 Hz: six flips of 735 frames.
    const int h = LoadSoundMem(Write("se.wav", test::MakeWav(Tone(4410, 1, 44100, 440, 0.5), 1, 44100, 16, 1)).c_str(), 3);
    ASSERT_GT(h, 0);
    // Total time is in milliseconds: 4410 / 44100 s gives 100 ms.
    EXPECT_EQ(GetSoundTotalTime(h), 100);
    EXPECT_EQ(CheckSoundMem(h), 0);
    ASSERT_EQ(PlaySoundMem(h, KIT_PLAYTYPE_BACK, 1), 0);
    EXPECT_EQ(CheckSoundMem(h), 1);
    // Five flips take 3675 frames and leave 735 unplayed; the sixth takes the last of them and
    // ends the effect.
    Flip(5);
    EXPECT_EQ(CheckSoundMem(h), 1);
    Flip();
    EXPECT_EQ(CheckSoundMem(h), 0);
}

TEST_F(SoundCalls, MusicLoopsStopsAndResumes) {
    // 22050 stereo frames at 44100 Hz make half a second, so about 500 ms; the 30 ms tolerance
    // allows for frames the compressed encoders add or trim.
    const std::vector<float> tone = Tone(22050, 2, 44100, 220, 0.5);
    for (const auto& [name, bytes] : {std::pair{"main.ogg", test::MakeOgg(tone, 2, 44100)},
                                      std::pair{"main.mp3", test::MakeMp3(tone, 2, 44100)},
                                      std::pair{"main.wav", test::MakeWav(tone, 2, 44100, 16, 1)}}) {
        const int h = LoadBGM(Write(name, bytes).c_str());
        ASSERT_GT(h, 0) << name;
        EXPECT_NEAR(GetSoundTotalTime(h), 500, 30) << name;
        PlaySoundMem(h, KIT_PLAYTYPE_LOOP, 1);
        // 120 flips of 735 frames are 88200 frames, two seconds, after which the looping sound
        // must still report that it plays.
        Flip(120);  // four times its length
        EXPECT_EQ(CheckSoundMem(h), 1) << name;
        StopSoundMem(h);
        EXPECT_EQ(CheckSoundMem(h), 0) << name;
        // After a stop, further flips must not start the sound again.
        Flip(3);
        EXPECT_EQ(CheckSoundMem(h), 0) << name;
        // Played again with 0 as the last argument; only the playing state is checked here.
        PlaySoundMem(h, KIT_PLAYTYPE_LOOP, 0);
        EXPECT_EQ(CheckSoundMem(h), 1) << name;
        DeleteSoundMem(h);
    }
}

TEST_F(SoundCalls, MusicClaimingAnEndlessLengthTellsTheLongestTime) {
    // Ten seconds of silence spans several Ogg pages, as WithOggLength needs.
    const std::vector<uint8_t> silence = test::MakeOgg(Tone(441000, 2, 44100, 440, 0), 2, 44100);
    // 2^62 frames at 44100 Hz are about 1e17 ms, far past the int range, so the reported time is
    // clamped to INT_MAX.
    const int h = LoadBGM(Write("endless.ogg", test::WithOggLength(silence, int64_t{1} << 62)).c_str());
    ASSERT_GT(h, 0);
    EXPECT_EQ(GetSoundTotalTime(h), INT_MAX);
}

TEST_F(SoundCalls, FailuresGiveMinusOneAndBadHandlesAreRefused) {
    EXPECT_EQ(LoadBGM((folder_ / "missing.ogg").c_str()), -1);
    EXPECT_EQ(LoadSoundMem((folder_ / "missing.wav").c_str(), 3), -1);
    // 3000 bytes of 'A' carry no RIFF header; the Ogg below starts with the page capture pattern
    // but ends three bytes later.
    EXPECT_EQ(LoadSoundMem(Write("junk.wav", std::vector<uint8_t>(3000, 0x41)).c_str(), 3), -1);
    const std::vector<uint8_t> cutOgg = {'O', 'g', 'g', 'S', 1, 2, 3};
    EXPECT_EQ(LoadBGM(Write("junk.ogg", cutOgg).c_str()), -1);

    const int h = LoadSoundMem(Write("se.wav", test::MakeWav(Tone(100, 1, 8000, 440, 0.5), 1, 8000, 16, 1)).c_str(), 1);
    ASSERT_GT(h, 0);
    EXPECT_EQ(PlaySoundMem(h, 0, 1), -1) << "a play that waits for its end is not supported";
    // Play type 2 is refused as well.
    EXPECT_EQ(PlaySoundMem(h, 2, 1), -1);
    EXPECT_EQ(DeleteSoundMem(h), 0);

    // Each call is wrapped to take just a handle, the lambdas fixing the other arguments, so every
    // call can be tried with every bad value.
    const std::pair<const char*, std::function<int(int)>> calls[] = {
        {"PlaySoundMem", [](int x) { return PlaySoundMem(x, KIT_PLAYTYPE_LOOP, 1); }},
        {"CheckSoundMem", CheckSoundMem},
        {"StopSoundMem", StopSoundMem},
        {"GetSoundTotalTime", GetSoundTotalTime},
        {"ChangeVolumeSoundMem", [](int x) { return ChangeVolumeSoundMem(128, x); }},
        {"DeleteSoundMem", DeleteSoundMem},
    };
    for (const auto& [name, call] : calls) {
        // 0 and -1 were never handles and h was deleted above, so each call must answer -1 for all
        // three.
        for (int bad : {0, -1, h}) EXPECT_EQ(call(bad), -1) << name << " " << bad;
    }
}

TEST_F(SoundCalls, FilesThatDoNotLoadAreLogged) {
    std::vector<uint8_t> noise(4000);
    uint32_t seed = 7;
    // A fixed linear congruential sequence from seed 7, keeping the top byte of each step, so the
    // noise is the same on every run.
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 24);
    std::vector<uint8_t> garbageOgg = {'O', 'g', 'g', 'S'};
    garbageOgg.insert(garbageOgg.end(), noise.begin(), noise.end());
    // Ten seconds of silence whose last page claims one frame past kMaxClipFrames, loaded as an
    // effect.
    const std::vector<uint8_t> overTheCap =
        test::WithOggLength(test::MakeOgg(Tone(441000, 2, 44100, 440, 0), 2, 44100), kMaxClipFrames + 1);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // none: no file
        bool music;
        bool budgeted = false;  // loaded under a budget that the file itself would not pass
    };
    const Case cases[] = {
        {"missing.ogg", {}, true},
        {"main.ogg", garbageOgg, true},
        {"random.mp3", noise, false},
        {"long.ogg", overTheCap, false},
        {"no data.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, true},
    };
    // Working inside the folder lets the bare case names serve as paths, and they are the names
    // the log must show.
    InFolder inside(folder_.Path());
    LogOpen();
    for (const Case& c : cases) {
        // missing.ogg has no bytes and is never written, so it stays absent.
        if (!c.bytes.empty()) folder_.Write(c.name, c.bytes);
        std::optional<LoadBudget> budget;
        // The optional lives for one iteration only, so the 1 MiB budget covers just the
        // header-only WAV and ends before the next case.
        if (c.budgeted) budget.emplace(uint64_t{1} << 20);
        EXPECT_EQ(c.music ? LoadBGM(c.name) : LoadSoundMem(c.name, 3), -1) << c.name;
    }
    LogClose();
    for (const Case& c : cases) {
        // Exactly one line per file, ended by CRLF; the budgeted WAV must be logged as a failed
        // load, not as a budget refusal.
        EXPECT_EQ(WorkFolder::CountIn("Log.txt", std::string("Sound file could not be loaded: ") + c.name + "\r\n"), 1)
            << c.name;
    }
}

TEST_F(SoundCalls, TheLoadBudgetRefusesFromTheHeaderWhatWouldPassIt) {
    // Ten seconds of silence decode to 1,764,000 bytes of 16-bit stereo; the budget holds four of them.
    constexpr uint64_t kDecoded = 441000 * 4;
    const std::vector<uint8_t> silence = test::MakeOgg(Tone(441000, 2, 44100, 440, 0), 2, 44100);
    const std::string path = Write("silence.ogg", silence);
    // The budget: four decoded copies plus the size of the Ogg file itself.
    const uint64_t bytes = 4 * kDecoded + silence.size();
    const std::string wav = Write("se.wav", test::MakeWav(Tone(441, 2, 44100, 440, 0.5), 2, 44100, 16, 1));
    InFolder inside(folder_.Path());
    LogOpen();
    // Told from the header: a file that claims one frame more than the budget holds is refused before it is
    // decoded, although its ten seconds would fit.
    for (const auto& [claimed, loads] : {std::pair{bytes / 4, true}, std::pair{bytes / 4 + 1, false}}) {
        // The same file name both rounds; each write replaces the previous file.
        const std::string claims = Write("claims.ogg", test::WithOggLength(silence, static_cast<int64_t>(claimed)));
        // A fresh budget each round, so the first round's load does not use up what the second
        // round is measured against.
        const LoadBudget budget(bytes);
        // bytes / 4 frames at 4 bytes a frame come to at most bytes; one frame more is 4 bytes
        // over.
        EXPECT_EQ(LoadSoundMem(claims.c_str(), 3) > 0, loads) << claimed;
    }
    {
        const LoadBudget budget(bytes);
        int loaded = 0;
        // Each effect takes kDecoded bytes: four fit in 4 * kDecoded, the other 26 are refused,
        // and silence.size() bytes remain.
        for (int i = 0; i < 30; ++i) loaded += LoadSoundMem(path.c_str(), 3) > 0;
        EXPECT_EQ(loaded, 4);
        // Music keeps the file it decodes as it plays: what is left holds one more.
        EXPECT_GT(LoadBGM(path.c_str()), 0);
        // Nothing left shows that the music was charged exactly silence.size() bytes.
        EXPECT_EQ(LoadBudgetLeft(), 0u);
        EXPECT_EQ(LoadBGM(path.c_str()), -1);
        // Even a 441-frame WAV is refused once nothing is left.
        EXPECT_EQ(LoadSoundMem(wav.c_str(), 3), -1);
    }
    // The budget above ended with its block; 44100 * 600 frames claim ten minutes.
    const std::string claimsTenMinutes = Write("claims.ogg", test::WithOggLength(silence, 44100 * 600));
    EXPECT_GT(LoadSoundMem(claimsTenMinutes.c_str(), 3), 0) << "the budget's end lifts the bound";
    LogClose();
    // Each refusal says that the budget refused the sound: one claim, 26 effects, the second music, the WAV.
    const std::string refused = "Sound file not loaded: it would pass the memory budget for loading: ";
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", refused + (folder_ / "claims.ogg") + "\r\n"), 1);
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", refused + path + "\r\n"), 27);
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", refused + wav + "\r\n"), 1);
    // No refusal here may be logged as a failed decode.
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "could not be loaded"), 0);
}

TEST_F(SoundCalls, InitSoundMemFreesEverySound) {
    const std::string path = Write("se.wav", test::MakeWav(Tone(100, 1, 8000, 440, 0.5), 1, 8000, 16, 1));
    // One WAV loaded both as an effect and as music must get two separate handles.
    const int a = LoadSoundMem(path.c_str(), 3);
    const int b = LoadBGM(path.c_str());
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    PlaySoundMem(b, KIT_PLAYTYPE_LOOP, 1);
    // Frees even the sound that is looping; both handles then count as bad.
    EXPECT_EQ(InitSoundMem(), 0);
    EXPECT_EQ(CheckSoundMem(a), -1);
    EXPECT_EQ(CheckSoundMem(b), -1);
}

}  // namespace
}  // namespace kit
