/*
 * Converts the 0..255 volume scale to millibels by a base-10 logarithm, and millibels back to a
 * linear gain.
 */
#include "kit/sound/volume.h"

#include <algorithm>
#include <cmath>

namespace kit {

int VolumeToMillibels(int volume) {
    if (volume <= 0) return kSilentMillibels;
    if (volume >= 255) return 0;
    // For example, volume 128 gives trunc(1000 * log10(128 / 255)) = trunc(-299.3) = -299.
    return std::max(kSilentMillibels, static_cast<int>(std::trunc(1000.0 * std::log10(volume / 255.0))));
}

float MillibelsToGain(int millibels) {
    if (millibels <= kSilentMillibels) return 0.0f;
    return static_cast<float>(std::pow(10.0, millibels / 2000.0));
}

}  // namespace kit
