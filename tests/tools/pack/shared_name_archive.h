// An archive made to slow its opening down: one folder of many files that all point at one name entry,
// as long as the maker likes. Shared by the reader's tests and the archive benchmark.
#pragma once

#include <cstdint>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_key.h"
#include "archive/archive_settings.h"

namespace fixtures {

// The image, scrambled with the game's key unless plain is set: version 2, a root folder of `entries` empty
// files all named by one name entry of `units` 4-byte units ("a" repeated up to the NUL in the last unit).
inline std::vector<uint8_t> SharedNameArchive(uint32_t entries, uint16_t units, bool plain = false) {
    constexpr uint16_t kVersion = 2;
    const size_t headerSize = HeaderSize(kVersion);
    const size_t nameBytes = size_t{units} * 4;
    const size_t entryTable = kNameEntryHeadSize + 2 * nameBytes;
    const size_t dirTable = entryTable + size_t{entries} * FileEntrySize(kVersion);
    const size_t blockSize = dirTable + kDirRecordSize;
    std::vector<uint8_t> image(headerSize + blockSize);

    ArchiveHeader header;
    header.magic = kArchiveMagic;
    header.version = kVersion;
    header.tableBlockSize = static_cast<uint32_t>(blockSize);
    header.dataStart = static_cast<uint32_t>(image.size());
    header.tableBlockOffset = static_cast<uint32_t>(headerSize);
    header.fileEntryTableOffset = static_cast<uint32_t>(entryTable);
    header.dirTableOffset = static_cast<uint32_t>(dirTable);
    StoreArchiveHeader(image.data(), header);

    uint8_t* block = image.data() + headerSize;
    StoreU16(block, units);
    uint16_t parity = 0;
    for (size_t i = 0; i + 1 < nameBytes; ++i) {
        block[kNameEntryHeadSize + i] = 'A';
        block[kNameEntryHeadSize + nameBytes + i] = 'a';
        parity = static_cast<uint16_t>(parity + 'A');
    }
    StoreU16(block + 2, parity);
    FileEntry file;
    file.attributes = kFileAttribute;
    for (uint32_t i = 0; i < entries; ++i) {
        StoreFileEntry(block + entryTable + size_t{i} * FileEntrySize(kVersion), file, kVersion);
    }
    StoreDirRecord(block + dirTable, DirRecord{0, kNoParent, entries, 0});
    if (!plain) XorByOffset(image.size(), image.data(), 0, DeriveArchiveKey(kArchiveKeyString));
    return image;
}

}  // namespace fixtures
