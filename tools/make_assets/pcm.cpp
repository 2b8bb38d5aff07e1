/*
 * Level helpers for rendered sound: NormalisePeak scales by the Peak measure, and ToInt16 converts
 * single samples for 16-bit output.
 */
#include "tools/make_assets/pcm.h"

#include <algorithm>
#include <cmath>

namespace assets {

float Peak(const Pcm& pcm) {
    float peak = 0.0f;
    for (const float s : pcm.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void NormalisePeak(Pcm& pcm, float decibels) {
    const float peak = Peak(pcm);
    if (peak <= 0.0f) return;
    // At -9 dB the target is about 0.355, so a peak of 0.5 gets a gain of about 0.71.
    const float gain = std::pow(10.0f, decibels / 20.0f) / peak;
    for (float& s : pcm.samples) s *= gain;
}

int16_t ToInt16(float sample) {
    const float v = std::round(sample * 32767.0f);
    return static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
}

}  // namespace assets
