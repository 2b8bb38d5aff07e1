// Small archives for the tests: trees made in memory, packed with the packer and read with the game's reader.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "archive/archive_find.h"
#include "archive/archive_format.h"
#include "archive/archive_key.h"
#include "archive/archive_reader.h"
#include "archive/archive_stream.h"
#include "tools/pack/archive_writer.h"

namespace fixtures {

using Bytes = std::vector<uint8_t>;

inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Bytes that pack well: a few repeated phrases with a counter between them.
inline Bytes Compressible(size_t size, uint8_t seed = 1) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>("pixels and samples "[i % 19] + (i / 97 % 3) * seed);
    }
    return bytes;
}

inline PackNode File(const std::string& name, Bytes data) {
    PackNode node;
    node.name = name;
    node.data = std::move(data);
    return node;
}

inline PackNode Folder(const std::string& name, std::vector<PackNode> children) {
    PackNode node;
    node.name = name;
    node.isFolder = true;
    node.children = std::move(children);
    return node;
}

inline Bytes Image(const PackNode& root, const PackOptions& options = {}) {
    std::string error;
    const std::optional<Bytes> image = BuildArchiveImage(root, options, &error);
    EXPECT_TRUE(image.has_value()) << error;
    return image.value_or(Bytes{});
}

// The whole file at path inside the archive, read through a stream; nothing when it does not open.
inline std::optional<Bytes> ReadWhole(ArchiveReaderState* state, const char* path) {
    ArchiveStream stream;
    if (StreamOpen(&stream, state, path) != 0) return std::nullopt;
    Bytes bytes(stream.entry.size + 16);
    bytes.resize(StreamRead(&stream, bytes.data(), bytes.size()));
    StreamClose(&stream);
    return bytes;
}

// Names a listing gives, folders marked with a trailing '/'.
inline std::vector<std::string> List(const ArchiveReaderState& state, const char* pattern) {
    std::vector<std::string> names;
    kit::FileInfo info;
    std::unique_ptr<ArchiveFindRecord> find = ArchiveFindFirst(state, pattern, &info);
    if (find == nullptr) return names;
    do {
        names.push_back(std::string(info.name) + (info.directoryFlag == 1 ? "/" : ""));
    } while (ArchiveFindNext(find.get(), &info) == 0);
    return names;
}

// The image unscrambled, for patching, with the places of its parts.
struct Plain {
    explicit Plain(Bytes image) : bytes(std::move(image)) {
        XorByOffset(bytes.size(), bytes.data(), 0, DeriveArchiveKey(kArchiveKeyString));
        header = LoadArchiveHeader(bytes.data());
    }
    Bytes Scrambled() const {
        Bytes image = bytes;
        XorByOffset(image.size(), image.data(), 0, DeriveArchiveKey(kArchiveKeyString));
        return image;
    }
    uint8_t* Block() { return bytes.data() + header.tableBlockOffset; }
    uint8_t* Record(uint32_t record) { return Block() + header.dirTableOffset + record; }
    uint8_t* Entry(size_t index) {
        return Block() + header.fileEntryTableOffset + index * FileEntrySize(header.version);
    }
    uint32_t Size() const { return static_cast<uint32_t>(bytes.size()); }
    uint8_t* Name(size_t index) { return Block() + LoadU32(Entry(index)); }

    Bytes bytes;
    ArchiveHeader header;
};

// An archive opened from an image the fixture keeps.
class MemoryArchive {
public:
    explicit MemoryArchive(Bytes image, const char* keyString = kArchiveKeyString) : image_(std::move(image)) {
        opened_ = ArchiveOpenMemory(&state_, image_.data(), image_.size(), keyString, &refusal_) == 0;
    }
    ~MemoryArchive() { ArchiveClose(&state_); }
    MemoryArchive(const MemoryArchive&) = delete;
    MemoryArchive& operator=(const MemoryArchive&) = delete;

    bool opened() const { return opened_; }
    ArchiveRefusal refusal() const { return refusal_; }  // when not opened
    ArchiveReaderState* state() { return &state_; }

private:
    Bytes image_;
    ArchiveReaderState state_;
    bool opened_ = false;
    ArchiveRefusal refusal_ = ArchiveRefusal::kUnreadable;
};

}  // namespace fixtures
