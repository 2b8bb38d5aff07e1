#include <gtest/gtest.h>

#include "kit/sound/mixer.h"
#include "kit/sound/volume.h"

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

// The left channel of the next n output frames.
std::vector<float> Left(Mixer& mixer, int n) {
    std::vector<float> out(2 * n);
    mixer.Mix(out.data(), n);
    std::vector<float> left;
    for (int i = 0; i < n; ++i) left.push_back(out[2 * i]);
    return left;
}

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
    EXPECT_EQ(Left(mixer, 5), std::vector<float>(5, 0.0f));
    ASSERT_EQ(mixer.Stop(h), 0);  // a second stop keeps the position

    mixer.Play(h, true, false);
    EXPECT_FLOAT_EQ(Left(mixer, 1)[0], RampValue(30));
    mixer.Stop(h);
    mixer.Play(h, true, true);
    EXPECT_FLOAT_EQ(Left(mixer, 1)[0], RampValue(0));

    // Never stopped: from the start.
    const int fresh = AddClip(mixer, Ramp(100), 1);
    mixer.Stop(h);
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
    // A is at frame 30, B at 20, C at 10; the fourth play takes A back to 0.
    mixer.Play(h, false, true);
    EXPECT_FLOAT_EQ(Left(mixer, 1)[0], RampValue(0) + RampValue(20) + RampValue(10));
    // Next, B is the earliest.
    mixer.Play(h, false, true);
    EXPECT_FLOAT_EQ(Left(mixer, 1)[0], RampValue(1) + RampValue(0) + RampValue(11));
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

TEST(Mixer, ClampsTheSumAndResamplesLinearly) {
    Mixer mixer;
    auto loud = std::make_shared<PcmClip>();
    loud->rate = 44100;
    loud->channels = 2;
    loud->samples.assign(20, 30000);
    const int a = AddClip(mixer, loud, 1);
    const int b = AddClip(mixer, loud, 1);
    mixer.Play(a, false, true);
    mixer.Play(b, false, true);
    EXPECT_EQ(Left(mixer, 1)[0], 1.0f);
    mixer.Clear();

    // A clip at half the output rate: every source frame, then the midpoint to the next.
    const int h = AddClip(mixer, Ramp(10, 22050), 1);
    mixer.Play(h, false, true);
    const std::vector<float> out = Left(mixer, 8);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], RampValue(i));
        EXPECT_FLOAT_EQ(out[2 * i + 1], (RampValue(i) + RampValue(i + 1)) / 2);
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
