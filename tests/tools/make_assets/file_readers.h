// Readers the tests use to look inside the generated files, independent of the generator's encoders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assets_test {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

// A picture decoded to 8-bit RGBA, with what its file said about itself.
struct Picture {
    bool ok = false;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;          // the file stores an alpha channel
    std::vector<uint8_t> rgba;      // 4 bytes a pixel, top row first
    std::vector<std::string> chunks;  // PNG: the chunk types in file order

    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Picture DecodePng(const std::vector<uint8_t>& bytes);
// 24-bit uncompressed BMP only; anything else gives ok = false.
Picture DecodeBmp(const std::vector<uint8_t>& bytes);

struct WavInfo {
    bool ok = false;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    size_t headerBytes = 0;
    std::vector<int16_t> samples;
};
WavInfo ReadWav(const std::vector<uint8_t>& bytes);

struct OggInfo {
    bool ok = false;
    int pages = 0;
    long serial = 0;
    bool sameSerial = true;
    bool beginsStream = false;
    bool endsStream = false;
    int64_t lastGranule = -1;        // samples per channel in the stream
    int channels = 0;                // from the Vorbis identification header
    long rate = 0;
};
OggInfo ReadOgg(const std::vector<uint8_t>& bytes);

struct Mp3Info {
    bool ok = false;                 // every byte belongs to a frame
    int frames = 0;
    bool mpeg1Layer3 = true;
    bool mono = true;
    int kilobits = 0;                // when constant, else -1
    int rate = 0;
    bool infoTag = false;            // a "Xing" or "Info" tag in the first frame
    bool id3 = false;                // an ID3v2 header or ID3v1 trailer
};
Mp3Info ReadMp3(const std::vector<uint8_t>& bytes);

}  // namespace assets_test
