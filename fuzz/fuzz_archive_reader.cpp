// Whole archive images. The input is taken as the plain image and scrambled with the game's key first, so
// the fuzzer works on the tables themselves; the image then goes through opening, lookups, listings of
// every folder reached and reads of every file listed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_find.h"
#include "archive/archive_key.h"
#include "archive/archive_reader.h"
#include "archive/archive_settings.h"
#include "archive/archive_stream.h"

namespace {

constexpr int kMaxDepth = 8;
constexpr int kMaxStreams = 64;

void ReadFile(ArchiveReaderState* state, const std::string& path, int* streams) {
    if (++*streams > kMaxStreams) return;
    ArchiveStream stream;
    if (StreamOpen(&stream, state, path.c_str()) != 0) return;
    uint8_t buffer[4096];
    while (StreamRead(&stream, buffer, sizeof buffer) > 0) {
    }
    StreamSeek(&stream, -7, 2);
    StreamRead(&stream, buffer, 5);
    StreamSeek(&stream, 3, 1);
    StreamRead(&stream, buffer, sizeof buffer);
    StreamEof(&stream);
    StreamClose(&stream);
}

void Walk(ArchiveReaderState* state, const std::string& folder, int depth, int* streams) {
    if (depth > kMaxDepth) return;
    kit::FileInfo info;
    std::unique_ptr<ArchiveFindRecord> find = ArchiveFindFirst(*state, (folder + "*").c_str(), &info);
    if (find == nullptr) return;
    std::vector<kit::FileInfo> entries;
    do {
        entries.push_back(info);
    } while (ArchiveFindNext(find.get(), &info) == 0);
    for (const kit::FileInfo& entry : entries) {
        const std::string name = entry.name;
        if (name == "." || name == "..") continue;
        if (entry.directoryFlag == 1) {
            Walk(state, folder + name + "/", depth + 1, streams);
        } else {
            ReadFile(state, folder + name, streams);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> image(data, data + size);
    XorByOffset(image.size(), image.data(), 0, DeriveArchiveKey(kArchiveKeyString));
    ArchiveReaderState state;
    if (ArchiveOpenMemory(&state, image.data(), image.size(), kArchiveKeyString) != 0) return 0;
    int streams = 0;
    Walk(&state, "", 0, &streams);
    for (const char* path : {"A", "A/B", "..", "/", "A//B", "A/", "\\A\\B\\"}) {
        FindFileEntry(state, path);
        uint32_t folder = kRootFolder;
        ChangeArchiveDir(state, path, &folder, nullptr);
    }
    ArchiveClose(&state);
    return 0;
}
