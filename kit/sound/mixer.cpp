#include "kit/sound/mixer.h"

#include <algorithm>
#include <limits>

namespace kit {
namespace {

// frames * 1000 / rate rounded down, the seconds and the rest apart so that no length a stream can claim
// overflows; saturates where the result itself would not fit.
int64_t Milliseconds(int64_t frames, int rate) {
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    const int64_t rest = frames % rate * 1000 / rate;
    const int64_t seconds = frames / rate;
    if (seconds > (kMost - rest) / 1000) return kMost;
    return seconds * 1000 + rest;
}

}  // namespace

int Mixer::Add(std::vector<std::unique_ptr<PcmStream>> streams) {
    Sound sound;
    for (auto& stream : streams) sound.voices.emplace_back(std::move(stream));
    if (sound.voices.empty()) return -1;
    const int handle = nextHandle_++;
    sounds_.emplace(handle, std::move(sound));
    return handle;
}

int Mixer::Remove(int handle) { return sounds_.erase(handle) ? 0 : -1; }

void Mixer::Clear() { sounds_.clear(); }

Mixer::Sound* Mixer::Find(int handle) {
    auto it = sounds_.find(handle);
    return it == sounds_.end() ? nullptr : &it->second;
}

const Mixer::Sound* Mixer::Find(int handle) const {
    auto it = sounds_.find(handle);
    return it == sounds_.end() ? nullptr : &it->second;
}

int Mixer::Play(int handle, bool loop, bool fromTop) {
    Sound* sound = Find(handle);
    if (!sound) return -1;
    auto free = std::find_if(sound->voices.begin(), sound->voices.end(), [](const Voice& v) { return !v.Playing(); });
    Voice& voice = free != sound->voices.end()
                       ? *free
                       : *std::min_element(sound->voices.begin(), sound->voices.end(),
                                           [](const Voice& a, const Voice& b) { return a.StartOrder() < b.StartOrder(); });
    voice.Stop(outputRate_, sound->gain);  // a voice taken over fades its old sound out
    voice.Start(fromTop ? 0 : sound->stopFrame, loop, ++startCount_, outputRate_);
    return 0;
}

int Mixer::Stop(int handle) {
    Sound* sound = Find(handle);
    if (!sound) return -1;
    bool remembered = false;
    for (Voice& voice : sound->voices) {
        if (!voice.Playing()) continue;
        if (!remembered) sound->stopFrame = voice.Position();
        remembered = true;
        voice.Stop(outputRate_, sound->gain);
    }
    return 0;
}

int Mixer::Playing(int handle) const {
    const Sound* sound = Find(handle);
    if (!sound) return -1;
    return std::any_of(sound->voices.begin(), sound->voices.end(), [](const Voice& v) { return v.Playing(); }) ? 1 : 0;
}

int Mixer::SetGain(int handle, float gain) {
    Sound* sound = Find(handle);
    if (!sound) return -1;
    sound->gain = gain;
    return 0;
}

int64_t Mixer::TotalMilliseconds(int handle) const {
    const Sound* sound = Find(handle);
    if (!sound) return -1;
    const PcmStream& stream = sound->voices.front().Stream();
    return Milliseconds(stream.Length(), stream.Rate());
}

void Mixer::Mix(float* stereoOut, int frameCount) {
    if (frameCount <= 0) return;
    std::fill(stereoOut, stereoOut + 2 * static_cast<size_t>(frameCount), 0.0f);
    // While paused the voices go on only as long as the output fades out.
    const int sounding = paused_ ? std::min(frameCount, outputLevel_) : frameCount;
    if (sounding == 0) return;
    for (auto& [handle, sound] : sounds_) {
        for (Voice& voice : sound.voices) voice.MixInto(stereoOut, sounding, outputRate_, sound.gain);
    }
    limiter_.Process(stereoOut, sounding);
    FadeOutput(stereoOut, sounding);
}

void Mixer::FadeOutput(float* stereo, int frameCount) {
    const int full = Voice::FadeFrames(outputRate_);
    // Fading out, a frame is at the level before the step (full first); fading in, at the level after it.
    for (int i = 0; i < frameCount && (paused_ || outputLevel_ < full); ++i) {
        if (!paused_) ++outputLevel_;
        const float gain = static_cast<float>(outputLevel_) / static_cast<float>(full);
        if (paused_) --outputLevel_;
        stereo[2 * i] *= gain;
        stereo[2 * i + 1] *= gain;
    }
}

Mixer& SoundMixer() {
    // Never destroyed: an audio device still open at exit may pull it to the last moment.
    static Mixer* mixer = new Mixer;
    return *mixer;
}

}  // namespace kit
