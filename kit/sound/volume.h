// The volume scale of ChangeVolumeSoundMem: 0..255 as an attenuation in hundredths of a decibel, and that
// attenuation as a linear gain.
#pragma once

namespace kit {

constexpr int kSilentMillibels = -10000;

// 255 and above: 0 (full); 0 and below: -10000; between: trunc(1000 * log10(volume / 255)).
int VolumeToMillibels(int volume);
// 10^(mB / 2000); the floor of -10000 is silence (0).
float MillibelsToGain(int millibels);

}  // namespace kit
