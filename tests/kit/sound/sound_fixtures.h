// Sound files made in the test: WAV of any sample layout, Ogg Vorbis and MP3 encoded from a tone.
#pragma once

#include <cstdint>
#include <vector>

namespace kit::test {

// A tone of the given length, frequency and amplitude (0..1), one or two channels (right = -left).
std::vector<float> Tone(int frames, int channels, int rate, double hertz, double amplitude);

// A RIFF WAVE file: formatTag 1 (integer) or 3 (float), samples given as -1..1.
std::vector<uint8_t> MakeWav(const std::vector<float>& samples, int channels, int rate, int bits, int formatTag);

std::vector<uint8_t> MakeOgg(const std::vector<float>& samples, int channels, int rate);
// The Ogg file with its last page claiming that the sound ends after `frames` frames (its CRC made good).
// The sound must take more than one page, such as ten seconds of silence do.
std::vector<uint8_t> WithOggLength(std::vector<uint8_t> ogg, int64_t frames);
std::vector<uint8_t> MakeMp3(const std::vector<float>& samples, int channels, int rate);

}  // namespace kit::test
