// A small 16-bit stereo PCM WAV file at 44100 Hz, each channel with samples of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

inline std::vector<uint8_t> StereoWavBytes(int frames, const std::function<int16_t(int frame)>& left,
                                           const std::function<int16_t(int frame)>& right) {
    std::vector<uint8_t> out;
    auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    auto text = [&out](const char* tag) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
    };
    const uint32_t dataSize = static_cast<uint32_t>(frames) * 4;
    text("RIFF");
    put(36 + dataSize, 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);
    put(1, 2);          // PCM
    put(2, 2);          // stereo
    put(44100, 4);
    put(44100 * 4, 4);  // bytes per second
    put(4, 2);          // bytes per frame
    put(16, 2);
    text("data");
    put(dataSize, 4);
    for (int i = 0; i < frames; ++i) {
        put(static_cast<uint16_t>(left(i)), 2);
        put(static_cast<uint16_t>(right(i)), 2);
    }
    return out;
}

// Both channels carrying the same samples.
inline std::vector<uint8_t> WavBytes(int frames, const std::function<int16_t(int frame)>& sample) {
    return StereoWavBytes(frames, sample, sample);
}
