// make_assets: writes the game's data files below a folder, or draws the contact sheet.
//   make_assets FOLDER            every image, mask, music and sound effect file, below FOLDER/file/
//   make_assets --sheet FILE.png  one labelled picture of every image and mask
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/make_assets/contact_sheet.h"
#include "tools/make_assets/generate.h"
#include "tools/make_assets/image_files.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: make_assets FOLDER\n       make_assets --sheet FILE.png\n");
    return 2;
}

int WriteSheet(const char* path) {
    const assets::Canvas sheet = assets::DrawContactSheet();
    const std::vector<uint8_t> png = assets::EncodePng(sheet.ToRgb8(), sheet.Width(), sheet.Height(), 3);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (png.empty() || !out) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", path);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--sheet") == 0) return WriteSheet(argv[2]);
    if (argc != 2 || argv[1][0] == '-') return Usage();
    std::string error;
    if (!assets::WriteAll(argv[1], error)) {
        std::fprintf(stderr, "make_assets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
