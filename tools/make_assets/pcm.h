// Rendered sound: floating-point samples before they are encoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assets {

inline constexpr int kSampleRate = 44100;

struct Pcm {
    int channels = 1;
    int rate = kSampleRate;
    std::vector<float> samples;  // interleaved, full scale is -1..1

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Largest absolute sample.
float Peak(const Pcm& pcm);
// Scales the sound so that its peak is `decibels` relative to full scale (e.g. -9).
void NormalisePeak(Pcm& pcm, float decibels);
// A sample as 16-bit: rounded to nearest, clamped.
int16_t ToInt16(float sample);

}  // namespace assets
