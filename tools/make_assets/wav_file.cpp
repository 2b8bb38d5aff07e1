/*
 * Serializes a Pcm buffer as a WAV file with the 44-byte header: a RIFF chunk holding a 16-byte
 * PCM fmt chunk, then a data chunk of 16-bit little-endian samples made by ToInt16.
 */
#include "tools/make_assets/sound_files.h"

#include "tools/make_assets/appended_bytes.h"

namespace assets {

namespace {

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Pcm& pcm) {
    const auto channels = static_cast<uint32_t>(pcm.channels);
    const auto dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size counts everything after this field: WAVE, the 24-byte fmt chunk and the 8-byte
    // data head, hence 36.
    PutLe32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe32(out, 16);
    PutLe16(out, 1);  // PCM
    PutLe16(out, channels);
    PutLe32(out, static_cast<uint32_t>(pcm.rate));
    PutLe32(out, static_cast<uint32_t>(pcm.rate) * channels * 2);
    PutLe16(out, channels * 2);
    PutLe16(out, 16);
    PutTag(out, "data");
    PutLe32(out, dataBytes);
    for (const float s : pcm.samples) PutLe16(out, static_cast<uint16_t>(ToInt16(s)));
    return out;
}

}  // namespace assets
