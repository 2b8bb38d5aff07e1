// Shared by the compressed-sound fuzz targets: open a stream over the bytes, read a bounded amount, seek
// into the middle and read again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/sound/pcm_stream.h"
#include "kit/sound/sound_decoder.h"

inline void ExerciseStream(std::unique_ptr<kit::PcmStream> (*open)(kit::SoundBytes), const uint8_t* data,
                           size_t size) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
    auto stream = open(bytes);
    if (!stream) return;
    constexpr int kChunk = 1024;
    constexpr int64_t kMaxFrames = 1 << 20;
    float frames[2 * kChunk];
    int64_t total = 0;
    for (int got; total < kMaxFrames && (got = stream->Read(frames, kChunk)) > 0;) total += got;
    if (stream->Seek(stream->Length() / 2)) stream->Read(frames, kChunk);
    if (stream->Seek(0)) stream->Read(frames, kChunk);
}
