// The golden frames of a run of the whole game: the frames chosen to be compared, each with the hash of
// the picture it must show and a few words on what that picture is. The file holds one frame a line,
//     <frame> <hash as 16 hex digits> <what it shows, to the end of the line>
// frames counted from 1 like the game's --dump-at, rising; lines starting with '#' are comments, kept at
// the head when the file is written anew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct GoldenFrame {
    int64_t frame = 0;
    uint64_t hash = 0;
    std::string label;
};

struct GoldenFrameFile {
    std::vector<std::string> comments;  // with their '#'
    std::vector<GoldenFrame> frames;
};

// False with the line's number and fault in error for a file that cannot be read, a line that is not
// a frame, a hash and a label, or frames out of order.
bool ReadGoldenFrames(const std::filesystem::path& path, GoldenFrameFile* out, std::string* error);
bool WriteGoldenFrames(const std::filesystem::path& path, const GoldenFrameFile& file);

// The file name of a frame's picture: the frame in six digits, then the suffix ("000155.png", "000155-diff.png").
std::string FramePictureName(int64_t frame, const char* suffix = "");

// The 64-bit FNV-1a hash (kit/system/fnv1a.h) of the pixels' bytes, each pixel 0xAARRGGBB taken from its
// low byte up.
uint64_t PictureHash(const uint32_t* pixels, size_t count);
