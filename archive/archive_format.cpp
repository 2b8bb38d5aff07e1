/*
 * Turns the archive's header, file entries, and directory records into their structs and back, at
 * fixed little-endian offsets. Each Load has a matching Store with the same offsets, so a field
 * moved in one must move in the other. The version decides which fields exist.
 */
#include "archive/archive_format.h"

ArchiveHeader LoadArchiveHeader(const uint8_t* bytes) {
    ArchiveHeader header;
    header.magic = LoadU16(bytes);
    header.version = LoadU16(bytes + 2);
    header.tableBlockSize = LoadU32(bytes + 4);
    header.dataStart = LoadU32(bytes + 8);
    header.tableBlockOffset = LoadU32(bytes + 12);
    header.fileEntryTableOffset = LoadU32(bytes + 16);
    header.dirTableOffset = LoadU32(bytes + 20);
    // Before version 4, bytes 24 to 27 are not part of the header and are never read; the code
    // page is then 0.
    header.codePage = header.version >= kFirstVersionWithCodePage ? LoadU32(bytes + 24) : 0;
    return header;
}

void StoreArchiveHeader(uint8_t* bytes, const ArchiveHeader& header) {
    StoreU16(bytes, header.magic);
    StoreU16(bytes + 2, header.version);
    StoreU32(bytes + 4, header.tableBlockSize);
    StoreU32(bytes + 8, header.dataStart);
    StoreU32(bytes + 12, header.tableBlockOffset);
    StoreU32(bytes + 16, header.fileEntryTableOffset);
    StoreU32(bytes + 20, header.dirTableOffset);
    // For older versions only 24 bytes are written, matching HeaderSize.
    if (header.version >= kFirstVersionWithCodePage) StoreU32(bytes + 24, header.codePage);
}

FileEntry LoadFileEntry(const uint8_t* bytes, uint16_t version) {
    FileEntry entry;
    entry.nameOffset = LoadU32(bytes);
    entry.attributes = LoadU32(bytes + 4);
    entry.created = LoadU64(bytes + 8);
    entry.accessed = LoadU64(bytes + 16);
    entry.written = LoadU64(bytes + 24);
    entry.dataOffset = LoadU32(bytes + 32);
    entry.size = LoadU32(bytes + 36);
    // Entries before version 2 have no packed size and are 40 bytes long, so they read as stored
    // unpacked.
    entry.packedSize = version >= kFirstVersionWithPacking ? LoadU32(bytes + 40) : kStoredUnpacked;
    return entry;
}

void StoreFileEntry(uint8_t* bytes, const FileEntry& entry, uint16_t version) {
    StoreU32(bytes, entry.nameOffset);
    StoreU32(bytes + 4, entry.attributes);
    StoreU64(bytes + 8, entry.created);
    StoreU64(bytes + 16, entry.accessed);
    StoreU64(bytes + 24, entry.written);
    StoreU32(bytes + 32, entry.dataOffset);
    StoreU32(bytes + 36, entry.size);
    // Older entries stop after the size, at 40 bytes.
    if (version >= kFirstVersionWithPacking) StoreU32(bytes + 40, entry.packedSize);
}

DirRecord LoadDirRecord(const uint8_t* bytes) {
    return DirRecord{LoadU32(bytes), LoadU32(bytes + 4), LoadU32(bytes + 8), LoadU32(bytes + 12)};
}

void StoreDirRecord(uint8_t* bytes, const DirRecord& record) {
    StoreU32(bytes, record.ownEntry);
    StoreU32(bytes + 4, record.parent);
    StoreU32(bytes + 8, record.count);
    StoreU32(bytes + 12, record.firstEntry);
}
