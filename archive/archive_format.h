// The archive file layout, shared by the reader and the packer. All numbers are little-endian; every byte
// of the file is scrambled by its offset (archive_key.h).
//
//   header       magic, version, table-block size, data start, table-block offset, file-entry table and
//                directory table offsets (within the table block), code page (version 4)
//   table block  name table at its start, then the file-entry table and the directory table
//   data area    each file's bytes, stored or packed (packed_data.h), at data start + its data offset
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/system/little_endian.h"

inline constexpr uint16_t kArchiveMagic = 0x5844;
inline constexpr uint16_t kMaxArchiveVersion = 4;
inline constexpr uint16_t kFirstVersionWithPacking = 2;
inline constexpr uint16_t kFirstVersionWithCodePage = 4;
inline constexpr size_t kHeaderPrefixSize = 8;  // magic, version, table-block size
inline constexpr size_t kDirRecordSize = 16;
inline constexpr uint32_t kNoParent = 0xFFFFFFFF;      // parent of the root's directory record
inline constexpr uint32_t kStoredUnpacked = 0xFFFFFFFF;  // packed size of an entry stored as it is
inline constexpr uint32_t kFolderAttribute = 0x10;
inline constexpr uint32_t kFileAttribute = 0x20;

inline constexpr size_t HeaderSize(uint16_t version) { return version >= kFirstVersionWithCodePage ? 28 : 24; }
inline constexpr size_t FileEntrySize(uint16_t version) { return version >= kFirstVersionWithPacking ? 44 : 40; }

// The format's integers.
using kit::LoadU16;
using kit::LoadU32;
using kit::LoadU64;
using kit::StoreU16;
using kit::StoreU32;
using kit::StoreU64;

struct ArchiveHeader {
    uint16_t magic = 0;
    uint16_t version = 0;
    uint32_t tableBlockSize = 0;
    uint32_t dataStart = 0;             // absolute
    uint32_t tableBlockOffset = 0;      // absolute
    uint32_t fileEntryTableOffset = 0;  // within the table block
    uint32_t dirTableOffset = 0;        // within the table block
    uint32_t codePage = 0;              // version 4 only, else 0
};
// Reads HeaderSize(version) bytes; the version is taken from bytes 2-3.
ArchiveHeader LoadArchiveHeader(const uint8_t* bytes);
// Writes HeaderSize(header.version) bytes.
void StoreArchiveHeader(uint8_t* bytes, const ArchiveHeader& header);

struct FileEntry {
    uint32_t nameOffset = 0;   // of its name entry, within the name table
    uint32_t attributes = 0;   // kFolderAttribute for a folder
    uint64_t created = 0;      // 100 ns units since 1601, UTC
    uint64_t accessed = 0;
    uint64_t written = 0;
    uint32_t dataOffset = 0;   // file: from the data start; folder: its record in the directory table
    uint32_t size = 0;
    uint32_t packedSize = kStoredUnpacked;  // version 2 on

    bool IsFolder() const { return (attributes & kFolderAttribute) != 0; }
};
FileEntry LoadFileEntry(const uint8_t* bytes, uint16_t version);
void StoreFileEntry(uint8_t* bytes, const FileEntry& entry, uint16_t version);

struct DirRecord {
    uint32_t ownEntry = 0;        // offset of the folder's own entry in the file-entry table
    uint32_t parent = kNoParent;  // offset of the parent's record, kNoParent for the root
    uint32_t count = 0;           // entries in the folder
    uint32_t firstEntry = 0;      // offset of the first of them; they follow one another
};
DirRecord LoadDirRecord(const uint8_t* bytes);
void StoreDirRecord(uint8_t* bytes, const DirRecord& record);

// Name entry: u16 units, u16 parity, the upper-cased name and the name as written, each in 4 x units
// bytes padded with NUL.
inline constexpr size_t kNameEntryHeadSize = 4;
inline constexpr size_t NameUnits(size_t nameLength) { return (nameLength + 4) / 4; }
