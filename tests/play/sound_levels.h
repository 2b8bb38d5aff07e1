// The game's sounds as steady tones of known levels, loaded under the game's names into a sound control, so
// that the mixer's next sample tells what sounds and how loud: the music "main.ogg" on the left channel,
// the effects on the right, each at a level of its own (a power of four, so up to three plays of each one
// still read apart).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/sound_control.h"
#include "kit/sound/mixer.h"
#include "kit/sound/sound.h"
#include "tests/framework/wav_bytes.h"
#include "tests/kit/system/temp_folder.h"

namespace play_test {

class SoundLevels {
public:
    static constexpr int16_t kMusicLevel = 8000;
    static constexpr int16_t kEffectUnit = 100;  // the first effect's level; each next one four times that
    static constexpr int kRate = 44100;

    // Up to four effects, each `seconds` long (played once they then last that long). The names must not be
    // loaded yet; they leave the sound control again with this object.
    SoundLevels(ZUV::SoundControl& sound, std::vector<std::string> effects, int seconds = 1)
        : sound_(sound), effects_(std::move(effects)) {
        const auto silent = [](int) { return int16_t{0}; };
        folder_.Write("music.wav", StereoWavBytes(kRate, [](int) { return kMusicLevel; }, silent));
        sound.AddBGM("main.ogg", folder_ / "music.wav");
        handles_.push_back(sound.bgmHandles.at("main.ogg"));
        int16_t level = kEffectUnit;
        for (const std::string& name : effects_) {
            folder_.Write(name, StereoWavBytes(seconds * kRate, silent, [level](int) { return level; }));
            sound.AddSE(name, folder_ / name);
            handles_.push_back(sound.seHandles.at(name));
            level = static_cast<int16_t>(level * 4);
        }
    }
    ~SoundLevels() {
        for (int handle : handles_) kit::DeleteSoundMem(handle);
        sound_.bgmHandles.erase("main.ogg");
        sound_.bgmLengths.erase("main.ogg");
        for (const std::string& name : effects_) sound_.seHandles.erase(name);
    }
    SoundLevels(const SoundLevels&) = delete;
    SoundLevels& operator=(const SoundLevels&) = delete;

    // The music's and the first effect's gains now, from the next sample (the mixer moves on by one frame).
    struct Gains {
        float music;
        float effect;
    };
    Gains Next() {
        float out[2];
        kit::SoundMixer().Mix(out, 1);
        return {out[0] * 32768.0f / kMusicLevel, out[1] * 32768.0f / kEffectUnit};
    }

    // The effects sounding now, in the order given, each followed by " x2" or " x3" for more plays than one.
    std::vector<std::string> Sounding() {
        int units = static_cast<int>(std::lround(Next().effect));
        std::vector<std::string> names;
        for (const std::string& name : effects_) {
            const int plays = units % 4;
            units /= 4;
            if (plays == 1) names.push_back(name);
            if (plays > 1) names.push_back(name + " x" + std::to_string(plays));
        }
        return names;
    }

private:
    ZUV::SoundControl& sound_;
    TempFolder folder_;
    std::vector<std::string> effects_;
    std::vector<int> handles_;
};

}  // namespace play_test
