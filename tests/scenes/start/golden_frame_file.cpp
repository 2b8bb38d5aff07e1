/*
 * Reads and writes the golden frame file, names the picture file of a frame and hashes a picture's
 * pixels. WriteGoldenFrames lays each line out the way ReadGoldenFrames splits it.
 */
#include "tests/scenes/start/golden_frame_file.h"

#include <cinttypes>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "kit/system/fnv1a.h"

bool ReadGoldenFrames(const std::filesystem::path& path, GoldenFrameFile* out, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path.string();
        return false;
    }
    GoldenFrameFile file;
    std::string line;
    // The number counts every line, blank and comment lines too, so an error points at the line as
    // it stands in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        if (line[0] == '#') {
            file.comments.push_back(line);
            continue;
        }
        std::istringstream fields(line);
        GoldenFrame frame;
        std::string hash;
        // std::ws skips the spaces between hash and label, so the label starts at its first word;
        // a failed frame read leaves frame at 0, which the check below refuses.
        fields >> frame.frame >> hash >> std::ws;
        std::getline(fields, frame.label);
        char* end = nullptr;
        frame.hash = std::strtoull(hash.c_str(), &end, 16);
        const bool rising = file.frames.empty() || frame.frame > file.frames.back().frame;
        // The hash must be exactly 16 characters and strtoull must stop at its end, so 15 digits
        // or a non-hex character fail; frames must rise strictly, so repeating the last frame is
        // refused.
        if (frame.frame < 1 || hash.size() != 16 || *end != '\0' || frame.label.empty() || !rising) {
            *error = path.string() + ":" + std::to_string(number) + ": not a rising frame, a 16-digit hash and a label";
            return false;
        }
        file.frames.push_back(frame);
    }
    *out = std::move(file);
    // Every failure returns before out is assigned, so a bad file leaves out as it was.
    return true;
}

bool WriteGoldenFrames(const std::filesystem::path& path, const GoldenFrameFile& file) {
    std::ofstream out(path);
    for (const std::string& comment : file.comments) out << comment << '\n';
    for (const GoldenFrame& frame : file.frames) {
        char head[48];
        // The frame is left-aligned in six columns, the hash zero-padded to 16 hex digits, then
        // two spaces: frame 155 with hash 0xab gives "155    00000000000000ab  ".
        std::snprintf(head, sizeof head, "%-6" PRId64 " %016" PRIx64 "  ", frame.frame, frame.hash);
        out << head << frame.label << '\n';
    }
    // The flush result reports any failed write, including a file that could not be opened.
    return static_cast<bool>(out.flush());
}

std::string FramePictureName(int64_t frame, const char* suffix) {
    char name[40];
    std::snprintf(name, sizeof name, "%06" PRId64 "%s.png", frame, suffix);
    return name;
}

uint64_t PictureHash(const uint32_t* pixels, size_t count) {
    kit::Fnv1a64 hash;
    // Each pixel adds its four bytes low byte first, so the hash does not depend on the machine's
    // byte order.
    for (size_t i = 0; i < count; ++i) hash.AddLittleEndian(pixels[i], 4);
    return hash.Value();
}
