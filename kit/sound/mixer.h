// The loaded sounds by handle, each with its voices, gain and stop position, mixed into the audio device's
// interleaved stereo float output, which the limiter keeps under its threshold, clear of full scale. The
// mixer has no lock of its own: the kit's sound calls hold the audio lock around every call, and the device
// calls Mix under the same lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "kit/backend/backend.h"
#include "kit/sound/limiter.h"
#include "kit/sound/voice.h"

namespace kit {

class Mixer final : public AudioSource {
public:
    static constexpr int kDefaultRate = 44100;

    void SetOutputRate(int rate) {
        outputRate_ = rate;
        limiter_ = Limiter(rate);
        outputLevel_ = Voice::FadeFrames(rate);
    }

    // A new sound with one voice per stream; gives its handle (never 0), or -1 without any stream.
    int Add(std::vector<std::unique_ptr<PcmStream>> streams);
    // 0, or -1 for a handle that is no sound.
    int Remove(int handle);
    void Clear();

    // Starts a voice: a free one, or else the one that started earliest, whose old sound fades out. fromTop
    // false resumes at the position the last Stop remembered (0 when there was none), fading in from there
    // as a stop fades out. 0 or -1.
    int Play(int handle, bool loop, bool fromTop);
    // Stops every voice and remembers where the first playing one was; Playing gives 0 at once, while each
    // voice fades out over a few milliseconds. 0 or -1.
    int Stop(int handle);
    // 1 while any voice plays, 0 when none does, -1 for a handle that is no sound.
    int Playing(int handle) const;
    // Gain of every voice, now and for later plays. 0 or -1.
    int SetGain(int handle, float gain);
    // The sound's length in whole milliseconds, whatever length its stream claims, or -1.
    int64_t TotalMilliseconds(int handle) const;

    void Mix(float* stereoOut, int frameCount) override;
    // Pausing fades the whole output out as a stopped voice fades, every voice going on until the fade
    // ends and then standing still where it is; resuming fades back in from there. Still() tells when a
    // pause has faded out.
    void Pause(bool paused) override { paused_ = paused; }
    bool Still() const override { return paused_ && outputLevel_ == 0; }

private:
    struct Sound {
        std::vector<Voice> voices;
        float gain = 1.0f;
        int64_t stopFrame = 0;
    };
    Sound* Find(int handle);
    const Sound* Find(int handle) const;
    // Turns the frames of a pause's or a resume's fade down, moving outputLevel_ a step a frame.
    void FadeOutput(float* stereo, int frameCount);

    std::map<int, Sound> sounds_;
    int nextHandle_ = 1;
    uint64_t startCount_ = 0;
    int outputRate_ = kDefaultRate;
    Limiter limiter_{kDefaultRate};
    bool paused_ = false;
    // The output's gain, in steps of a fade: FadeFrames() at full, 0 silent.
    int outputLevel_ = Voice::FadeFrames(kDefaultRate);
};

// The process-wide mixer the kit's sound calls and the audio device share.
Mixer& SoundMixer();

}  // namespace kit
