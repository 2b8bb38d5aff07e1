// Where an archive's bytes come from: a file of the real file system, or an image in memory held by the
// caller. Reads name their offset, so streams of one archive never disturb each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "archive/archive_key.h"

class ArchiveSource {
public:
    virtual ~ArchiveSource() = default;
    virtual uint64_t Size() const = 0;
    // Reads up to size bytes at offset; gives the number read (fewer only at the end of the source).
    virtual size_t ReadAt(uint64_t offset, uint8_t* buffer, size_t size) = 0;
};

// The archive file at path, found without regard to the case of a-z in its path components; null when
// it cannot be opened.
std::unique_ptr<ArchiveSource> OpenArchiveFileSource(const char* path);
// A read-only view of an image the caller keeps alive (and unchanged) while the source lives.
std::unique_ptr<ArchiveSource> MakeArchiveMemorySource(const uint8_t* image, size_t size);

// Reads exactly size bytes at offset and unscrambles them as standing at that offset; false on a short read.
bool ReadUnscrambled(ArchiveSource& source, uint64_t offset, uint8_t* buffer, size_t size, const ArchiveKey& key);
