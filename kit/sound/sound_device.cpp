/*
 * Opens the backend's audio device at most once and closes it, with deviceOpen making repeated
 * calls do nothing.
 */
#include "kit/sound/sound_device.h"

#include "kit/backend/backend.h"
#include "kit/sound/mixer.h"
#include "kit/system/log.h"

namespace kit {
namespace {
bool deviceOpen = false;
}

void StartSoundDevice() {
    if (deviceOpen) return;
    // OpenAudio gives the device's rate, or 0 or less on failure, in which case the mixer keeps
    // its current rate.
    const int rate = GetBackend().OpenAudio(&SoundMixer());
    if (rate <= 0) {
        AppLogAdd("No audio device could be opened; running without sound\n");
        return;
    }
    {
        // The lock is needed because the device may already be calling Mix.
        AudioLock lock;
        SoundMixer().SetOutputRate(rate);
    }
    deviceOpen = true;
}

void StopSoundDevice() {
    if (!deviceOpen) return;
    GetBackend().CloseAudio();
    deviceOpen = false;
}

}  // namespace kit
