// pack <folder> [--key STRING | --no-key | --fallback-key] [--version N] [--codepage CP] [--store-only]
//               [--out FILE]
// Writes the archive that serves <folder> ("<folder>.dat" beside it unless --out names another file), with
// the folder's contents at its root, and checks it by reading every file back.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "archive/archive_settings.h"
#include "tools/pack/pack_folder.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: pack <folder> [--key STRING | --no-key | --fallback-key] [--version N] [--codepage CP]\n"
                 "            [--store-only] [--out FILE]\n");
    return 2;
}

bool ParseNumber(const char* text, unsigned long max, unsigned long* value) {
    char* end = nullptr;
    *value = std::strtoul(text, &end, 10);
    return end != text && *end == '\0' && *value <= max;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    std::string out;
    PackOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        unsigned long number = 0;
        if (arg == "--key" && hasValue) {
            options.keyString = argv[++i];
        } else if (arg == "--no-key") {
            options.keyString.reset();
        } else if (arg == "--fallback-key") {
            options.fallbackKey = true;
        } else if (arg == "--version" && hasValue && ParseNumber(argv[++i], kMaxArchiveVersion, &number)) {
            options.version = static_cast<uint16_t>(number);
        } else if (arg == "--codepage" && hasValue && ParseNumber(argv[++i], 0xFFFFFFFF, &number)) {
            options.codePage = static_cast<uint32_t>(number);
        } else if (arg == "--store-only") {
            options.storeOnly = true;
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (folder.empty() && !arg.starts_with("--")) {
            folder = arg;
        } else {
            return Usage();
        }
    }
    if (folder.empty()) return Usage();
    if (out.empty()) out = ArchivePathFor(folder, kGameArchiveExtension);
    std::string error;
    if (!PackFolder(folder, out, options, &error)) {
        std::fprintf(stderr, "pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
