// Sound file encoders: WAV by hand, Ogg Vorbis through libvorbisenc and libogg, MP3 through libmp3lame.
// Each gives the same bytes for the same samples: fixed stream serial, no dates, no tags.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/make_assets/pcm.h"

namespace assets {

// RIFF WAVE, 16-bit PCM, the plain 44-byte header.
std::vector<uint8_t> EncodeWav(const Pcm& pcm);

// Ogg Vorbis at a variable-bit-rate quality (-0.1..1), with a fixed logical stream serial number.
// Empty on failure.
std::vector<uint8_t> EncodeOggVorbis(const Pcm& pcm, float quality, int serial);

// MPEG-1 Layer III at a constant bit rate, without ID3 or VBR info tags. Empty on failure.
std::vector<uint8_t> EncodeMp3(const Pcm& pcm, int kilobitsPerSecond);

}  // namespace assets
