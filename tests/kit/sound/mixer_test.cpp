#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "kit/sound/mixer.h"
#include "kit/sound/volume.h"
#include "tests/kit/sound/sound_fixtures.h"

namespace kit {
namespace {

// A mono clip whose frame i holds the value (i + 1) / 1024, so every output sample tells which source
// frame it came from.
std::shared_ptr<const PcmClip> Ramp(int frames, int rate = 44100) {
    auto clip = std::make_shared<PcmClip>();
    clip->rate = rate;
    clip->channels = 1;
    for (int i = 0; i < frames; ++i) clip->samples.push_back(static_cast<int16_t>((i + 1) * 32));
    return clip;
}

float RampValue(int frame) { return static_cast<float>((frame + 1) * 32) / 32768.0f; }

int AddClip(Mixer& mixer, const std::shared_ptr<const PcmClip>& clip, int voices) {
    std::vector<std::unique_ptr<PcmStream>> streams;
    for (int i = 0; i < voices; ++i) streams.push_back(std::make_unique<ClipStream>(clip));
    return mixer.Add(std::move(streams));
}

// The left channel of the next n output frames, mixed into a buffer that held other samples: the device's
// buffer comes as it was left.
std::vector<float> Left(Mixer& mixer, int n) {
    std::vector<float> out(2 * n, 0.25f);
    mixer.Mix(out.data(), n);
    std::vector<float> left;
    for (int i = 0; i < n; ++i) left.push_back(out[2 * i]);
    return left;
}

// The largest step between two successive samples.
float LargestStep(const std::vector<float>& samples) {
    float largest = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    return largest;
}

// Output frames a stopped voice takes to fade out at the mixer's rate: 5 ms at 44,100 Hz.
constexpr int kFade = 220;
static_assert(Mixer::kDefaultRate == 44100);

TEST(Mixer, OneShotPlaysEveryFrameOnceAndEnds) {
    Mixer mixer;
    const int h = AddClip(mixer, Ramp(10), 1);
    ASSERT_EQ(mixer.Play(h, false, true), 0);
    EXPECT_EQ(mixer.Playing(h), 1);  // at once, before any mixing
    const std::vector<float> out = Left(mixer, 15);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[i], RampValue(i)) << i;
    for (int i = 10; i < 15; ++i) EXPECT_EQ(out[i], 0.0f) << i;
    EXPECT_EQ(mixer.Playing(h), 0);
}

TEST(Mixer, LoopWrapsToTheFirstFrameWithoutAGap) {
    Mixer mixer;
    const int h = AddClip(mixer, Ramp(10), 1);
    mixer.Play(h, true, true);
    const std::vector<float> out = Left(mixer, 35);
    for (int i = 0; i < 35; ++i) EXPECT_FLOAT_EQ(out[i], RampValue(i % 10)) << i;
    EXPECT_EQ(mixer.Playing(h), 1);
}

TEST(Mixer, StopKeepsThePositionForAPlayFromWhereItStopped) {
    Mixer mixer;
    const int h = AddClip(mixer, Ramp(100), 1);
    mixer.Play(h, true, true);
    Left(mixer, 30);
    ASSERT_EQ(mixer.Stop(h), 0);
    EXPECT_EQ(mixer.Playing(h), 0);
    Left(mixer, kFade);
    EXPECT_EQ(Left(mixer, 5), std::vector<float>(5, 0.0f)) << "silent once the stop has faded out";
    ASSERT_EQ(mixer.Stop(h), 0);  // a second stop keeps the position

    mixer.Play(h, true, false);
    const std::vector<float> back = Left(mixer, kFade + 1);
    EXPECT_FLOAT_EQ(back[0], RampValue(30) / kFade) << "fading in from the stop";
    EXPECT_FLOAT_EQ(back[kFade], RampValue((30 + kFade) % 100)) << "at full level once faded in";
    mixer.Stop(h);
    Left(mixer, kFade);
    mixer.Play(h, true, true);
    EXPECT_FLOAT_EQ(Left(mixer, 1)[0], RampValue(0));

    // Never stopped: from the start.
    const int fresh = AddClip(mixer, Ramp(100), 1);
    mixer.Stop(h);
    Left(mixer, kFade);
    mixer.Play(fresh, false, false);
    EXPECT_FLOAT_EQ(Left(mixer, 1)[0], RampValue(0));
}

TEST(Mixer, FourthPlayOnThreeVoicesRestartsTheEarliest) {
    Mixer mixer;
    const int h = AddClip(mixer, Ramp(1000), 3);
    mixer.Play(h, false, true);  // voice A
    Left(mixer, 10);
    mixer.Play(h, false, true);  // voice B
    Left(mixer, 10);
    mixer.Play(h, false, true);  // voice C
    Left(mixer, 10);
    // A is at frame 30, B at 20, C at 10; the fourth play takes A back to 0, its old sound at 30 fading out.
    mixer.Play(h, false, true);
    EXPECT_FLOAT_EQ(Left(mixer, 1)[0], RampValue(0) + RampValue(20) + RampValue(10) + RampValue(30));
    // Next, B is the earliest; its old sound at 21 fades out beside A's.
    mixer.Play(h, false, true);
    const float fadingA = RampValue(31) * static_cast<float>(kFade - 1) / kFade;
    EXPECT_FLOAT_EQ(Left(mixer, 1)[0], RampValue(1) + RampValue(0) + RampValue(11) + fadingA + RampValue(21));
}

// A voice that stops while it sounds, by a stop or by a play that takes it over, goes on for the fade
// length, falling in a straight line from where it was to silence, while it already counts as stopped; the
// fade keeps the gain the sound had when it stopped. The clip holds one level on the left and minus half of
// it on the right, so every output sample is the sum of the voices' gains. The device may take the fade in
// one request or in several.
TEST(Mixer, AVoiceThatStopsWhileSoundingFadesOut) {
    constexpr int16_t kLevel = 4000;
    const float level = kLevel / 32768.0f;
    // The left sample i frames into a fade of a voice at full gain.
    const auto fading = [&](int i) { return i < kFade ? level * static_cast<float>(kFade - i) / kFade : 0.0f; };
    struct Case {
        const char* what;
        int voices;
        int clipFrames;
        std::function<void(Mixer&, int)> act;  // once the first play has sounded for 10 frames
        int playingAfter;
        std::function<float(int)> expected;  // the left sample i frames after the act
    } const cases[] = {
        {"a stop", 1, 1000, [](Mixer& m, int h) { m.Stop(h); }, 0, fading},
        {"a stop at half volume, turned up again at once", 1, 1000,
         [](Mixer& m, int h) {
             m.SetGain(h, 0.5f);
             m.Stop(h);
             m.SetGain(h, 1.0f);
         },
         0, [&](int i) { return 0.5f * fading(i); }},
        {"a stop 50 frames before the end: the fade ends with the sound", 1, 60, [](Mixer& m, int h) { m.Stop(h); },
         0, [&](int i) { return i < 50 ? fading(i) : 0.0f; }},
        {"a stop 100 frames into the fade of an earlier stop", 1, 1000,
         [](Mixer& m, int h) {
             m.Stop(h);
             std::vector<float> out(200);
             m.Mix(out.data(), 100);
             m.Play(h, false, true);
             m.Stop(h);
         },
         0, [&](int i) { return fading(i + 100) + fading(i); }},
        {"a resume stopped before it sounds: nothing over the earlier fade", 1, 1000,
         [](Mixer& m, int h) {
             m.Stop(h);
             std::vector<float> out(200);
             m.Mix(out.data(), 100);
             m.Play(h, false, false);
             m.Stop(h);
         },
         0, [&](int i) { return fading(i + 100); }},
        {"a stop 100 frames into a resume's fade in: down from the level it reached", 1, 1000,
         [](Mixer& m, int h) {
             m.Stop(h);
             std::vector<float> out(2 * kFade);
             m.Mix(out.data(), kFade);
             m.Play(h, false, false);
             m.Mix(out.data(), 100);
             m.Stop(h);
         },
         0, [&](int i) { return fading(i + kFade - 100); }},
        {"two plays taking over a single voice before the device asks again", 1, 1000,
         [](Mixer& m, int h) {
             m.Play(h, false, true);
             m.Play(h, false, true);
         },
         1, [&](int i) { return level + 2 * fading(i); }},
        {"a fourth play on three voices takes over the first", 3, 1000,
         [](Mixer& m, int h) {
             for (int play = 0; play < 3; ++play) m.Play(h, false, true);
         },
         1, [&](int i) { return 3 * level + fading(i); }},
    };
    const int frames = kFade + 20;
    for (const Case& c : cases) {
        for (const int request : {frames, 50}) {
            Mixer mixer;
            auto clip = std::make_shared<PcmClip>();
            clip->rate = Mixer::kDefaultRate;
            clip->channels = 2;
            for (int i = 0; i < c.clipFrames; ++i) clip->samples.insert(clip->samples.end(), {kLevel, -kLevel / 2});
            const int h = AddClip(mixer, clip, c.voices);
            mixer.Play(h, false, true);
            Left(mixer, 10);
            c.act(mixer, h);
            EXPECT_EQ(mixer.Playing(h), c.playingAfter) << c.what << ": told at once";
            std::vector<float> out(2 * frames);
            for (int done = 0; done < frames; done += request) {
                mixer.Mix(&out[2 * done], std::min(request, frames - done));
            }
            for (int i = 0; i < frames; ++i) {
                SCOPED_TRACE(std::string(c.what) + ", frame " + std::to_string(i) + " of requests of " +
                             std::to_string(request));
                ASSERT_NEAR(out[2 * i], c.expected(i), 1e-6f);
                ASSERT_NEAR(out[2 * i + 1], -0.5f * c.expected(i), 1e-6f);
            }
        }
    }
}

// The pause menu stops the music and later plays it on from where it stopped, long after the stop has faded
// out (or at once, halfway through that fade). The resume fades in as the stop faded out, instead of starting
// mid-wave at the level the wave has there. The tone is a 20 Hz sine as loud as the output goes (0.7, just
// under the limiter's threshold), stopped near its crest: it moves by at most 0.7 * 2 * pi * 20 / 44100 =
// 0.0020 a frame, and a fade step of it by at most 0.7 / 220 = 0.0032, so only a click steps by more than
// 0.006 (a resume at full level steps by about 0.7).
TEST(Mixer, AResumeFadesInFromWhereTheSoundStopped) {
    constexpr int kStopAt = 540;  // a quarter of the 2205 frames of a wave is the crest
    constexpr int kBack = 400;
    auto tone = std::make_shared<PcmClip>();
    tone->rate = Mixer::kDefaultRate;
    tone->channels = 1;
    for (const float v : test::Tone(Mixer::kDefaultRate, 1, Mixer::kDefaultRate, 20.0, 0.7)) {
        tone->samples.push_back(SampleToInt16(v));
    }
    for (const int stoppedFor : {400, 100}) {
        for (const int request : {1000, 50}) {
            SCOPED_TRACE("stopped for " + std::to_string(stoppedFor) + " frames, requests of " +
                         std::to_string(request));
            Mixer mixer;
            const int h = AddClip(mixer, tone, 1);
            mixer.Play(h, true, true);
            std::vector<float> left = Left(mixer, kStopAt);
            const auto mix = [&](int frames) {
                for (int done = 0; done < frames; done += request) {
                    const std::vector<float> more = Left(mixer, std::min(request, frames - done));
                    left.insert(left.end(), more.begin(), more.end());
                }
            };
            mixer.Stop(h);
            mix(stoppedFor);
            mixer.Play(h, true, false);
            const size_t resume = left.size();
            mix(kBack);
            EXPECT_LE(LargestStep(left), 0.006f);
            for (int i = kFade; i < kBack; ++i) {
                ASSERT_FLOAT_EQ(left[resume + i], tone->samples[kStopAt + i] / 32768.0f) << "on from the stop, " << i;
            }
        }
    }
}

// Pausing the output (the window goes to the background) and resuming it move the whole output's gain a
// fade step a frame, even when one turns back the other halfway: the largest step between two samples of a
// steady sound is the sound's level over 220. A pause is silent from 220 frames on; a resume is at full
// level 220 frames later.
TEST(Mixer, PauseAndResumeFadeTheWholeOutput) {
    constexpr int16_t kLevel = 16000;
    const float level = kLevel / 32768.0f;
    struct Step {
        bool paused;
        int frames;
    };
    const struct {
        const char* what;
        std::vector<Step> steps;  // after 10 frames playing
    } cases[] = {
        {"a pause held, then a resume", {{true, 600}, {false, 400}}},
        {"a resume halfway through the fade out", {{true, 100}, {false, 400}}},
        {"a pause halfway through the fade in", {{true, 300}, {false, 100}, {true, 400}}},
        {"a pause at once undone", {{true, 0}, {false, 400}}},
    };
    for (const auto& c : cases) {
        for (const int request : {1000, 50, 1}) {
            SCOPED_TRACE(std::string(c.what) + ", requests of " + std::to_string(request));
            Mixer mixer;
            auto clip = std::make_shared<PcmClip>();
            clip->rate = Mixer::kDefaultRate;
            clip->channels = 2;
            for (int i = 0; i < 1000; ++i) clip->samples.insert(clip->samples.end(), {kLevel, -kLevel / 2});
            mixer.Play(AddClip(mixer, clip, 1), true, true);
            ASSERT_EQ(Left(mixer, 10), std::vector<float>(10, level));
            std::vector<float> left(1, level);
            for (const Step& step : c.steps) {
                mixer.Pause(step.paused);
                const size_t start = left.size();
                std::vector<float> out(2 * static_cast<size_t>(step.frames));
                for (int done = 0; done < step.frames; done += request) {
                    mixer.Mix(&out[2 * done], std::min(request, step.frames - done));
                }
                for (int i = 0; i < step.frames; ++i) {
                    ASSERT_FLOAT_EQ(out[2 * i + 1], -0.5f * out[2 * i]) << "frame " << i;
                    left.push_back(out[2 * i]);
                }
                const bool faded = step.paused && step.frames >= 220;
                EXPECT_EQ(mixer.Still(), faded);
                if (faded) {
                    for (size_t i = start + 220; i < left.size(); ++i) ASSERT_EQ(left[i], 0.0f) << i;
                }
                if (faded && left[start - 1] == level) {
                    EXPECT_GT(left[start + 219], 0.0f) << "from full level the fade out lasts 220 frames";
                }
            }
            EXPECT_LE(LargestStep(left), level / 220 + 1e-6f);
            if (!c.steps.back().paused) {
                EXPECT_EQ(left.back(), level) << "at full level again";
            }
        }
    }
}

// While a pause is silent every voice stands still; a resume goes on from there.
TEST(Mixer, APausedVoiceStandsStillUntilResumed) {
    Mixer mixer;
    const int h = AddClip(mixer, Ramp(1000), 1);
    mixer.Play(h, false, true);
    Left(mixer, 30);
    mixer.Pause(true);
    const std::vector<float> fading = Left(mixer, 220);
    EXPECT_FLOAT_EQ(fading[0], RampValue(30));
    EXPECT_FLOAT_EQ(fading[110], RampValue(140) / 2);
    EXPECT_FLOAT_EQ(fading[219], RampValue(249) / 220);
    EXPECT_EQ(Left(mixer, 500), std::vector<float>(500, 0.0f));
    EXPECT_EQ(mixer.Playing(h), 1);
    mixer.Pause(false);
    const std::vector<float> back = Left(mixer, 221);
    EXPECT_FLOAT_EQ(back[0], RampValue(250) / 220);
    EXPECT_FLOAT_EQ(back[109], RampValue(359) / 2);
    EXPECT_FLOAT_EQ(back[220], RampValue(470));
}

TEST(Mixer, VolumeActsOnPlayingVoicesAndLaterPlays) {
    Mixer mixer;
    const int h = AddClip(mixer, Ramp(1000), 2);
    mixer.Play(h, false, true);
    Left(mixer, 5);
    mixer.SetGain(h, MillibelsToGain(VolumeToMillibels(128)));
    EXPECT_FLOAT_EQ(Left(mixer, 1)[0], RampValue(5) * MillibelsToGain(-299));
    mixer.Play(h, false, true);
    EXPECT_FLOAT_EQ(Left(mixer, 1)[0], (RampValue(6) + RampValue(0)) * MillibelsToGain(-299));
    mixer.SetGain(h, 0.0f);
    EXPECT_EQ(Left(mixer, 1)[0], 0.0f);
    EXPECT_EQ(mixer.Playing(h), 1);  // silent, not stopped
}

TEST(Mixer, HoldsALoudSumAtTheLimitersThresholdAndResamplesLinearly) {
    Mixer loudMix;
    auto loud = std::make_shared<PcmClip>();
    loud->rate = 44100;
    loud->channels = 2;
    loud->samples.assign(20, 30000);
    const int a = AddClip(loudMix, loud, 1);
    const int b = AddClip(loudMix, loud, 1);
    loudMix.Play(a, false, true);
    loudMix.Play(b, false, true);
    EXPECT_FLOAT_EQ(Left(loudMix, 1)[0], Limiter::kThreshold) << "a sum far over full scale";

    Mixer mixer;
    // A clip at half the output rate: every source frame, then the midpoint to the next.
    const int h = AddClip(mixer, Ramp(10, 22050), 1);
    mixer.Play(h, false, true);
    const std::vector<float> out = Left(mixer, 8);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], RampValue(i));
        EXPECT_FLOAT_EQ(out[2 * i + 1], (RampValue(i) + RampValue(i + 1)) / 2);
    }
}

// A stream that only claims a length, as a file's header may.
class ClaimedLength final : public PcmStream {
public:
    ClaimedLength(int64_t frames, int rate) : frames_(frames), rate_(rate) {}
    int Rate() const override { return rate_; }
    int64_t Length() const override { return frames_; }
    int Read(float*, int) override { return 0; }
    bool Seek(int64_t) override { return false; }
    uint64_t HeldBytes() const override { return 0; }

private:
    int64_t frames_;
    int rate_;
};

TEST(Mixer, TotalMillisecondsHoldsForAnyClaimedLength) {
    constexpr int64_t kMost = INT64_MAX;
    const struct {
        int64_t frames;
        int rate;
        int64_t milliseconds;
    } cases[] = {
        {0, 44100, 0},
        {4410, 44100, 100},
        {44099, 44100, 999},
        {int64_t{1} << 62, 44100, 104573379102661857},
        {kMost, 1000, kMost},
        {kMost - 1, 1000, kMost - 1},    // the longest that is not cut short
        {92233720368547759, 10, kMost},  // the whole seconds fit, the tenths would not
        {kMost, 44100, 209146758205323714},
        {kMost, 384000, 24019198012642645},
        {kMost, 999, kMost},  // more than an int64_t holds: the most it holds
        {kMost - 500, 1, kMost},
    };
    for (const auto& c : cases) {
        Mixer mixer;
        std::vector<std::unique_ptr<PcmStream>> streams;
        streams.push_back(std::make_unique<ClaimedLength>(c.frames, c.rate));
        EXPECT_EQ(mixer.TotalMilliseconds(mixer.Add(std::move(streams))), c.milliseconds)
            << c.frames << " frames at " << c.rate;
    }
}

TEST(Mixer, HandlesAreNeverZeroAndUnknownOnesAreRefused) {
    Mixer mixer;
    const int h = AddClip(mixer, Ramp(10), 1);
    EXPECT_GT(h, 0);
    for (int bad : {0, -1, h + 1}) {
        EXPECT_EQ(mixer.Play(bad, false, true), -1) << bad;
        EXPECT_EQ(mixer.Stop(bad), -1) << bad;
        EXPECT_EQ(mixer.Playing(bad), -1) << bad;
        EXPECT_EQ(mixer.SetGain(bad, 1.0f), -1) << bad;
        EXPECT_EQ(mixer.TotalMilliseconds(bad), -1) << bad;
        EXPECT_EQ(mixer.Remove(bad), -1) << bad;
    }
    EXPECT_EQ(mixer.Remove(h), 0);
    EXPECT_EQ(mixer.Playing(h), -1);
    EXPECT_NE(AddClip(mixer, Ramp(10), 1), h);  // handles are not given out again
}

}  // namespace
}  // namespace kit
