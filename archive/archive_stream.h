// One file of an archive opened for reading. A packed file is unpacked whole when it is opened; a stored
// one is read from the archive as it goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "archive/archive_reader.h"

struct ArchiveStream {
    ArchiveReaderState* state = nullptr;
    FileEntry entry;
    std::unique_ptr<uint8_t[]> unpacked;  // the whole file, for a packed entry
    bool end = false;                     // set by a read that starts at the end
    uint32_t position = 0;                // 0 .. entry.size
};

// Opens the file that path names inside the archive: 0, or -1 when there is none, its data lies outside the
// archive, it is larger than kMaxUnpackedSize or its packed data is broken (the stream is then left empty).
int StreamOpen(ArchiveStream* stream, ArchiveReaderState* state, const char* path);
// Copies up to size bytes from the position on and moves past them; gives the number copied. A read that
// starts at the end gives 0 and sets the end flag.
size_t StreamRead(ArchiveStream* stream, void* buffer, size_t size);
// Origin 1 from the position, 2 from the end, any other from the start; the result is kept within 0 .. size.
// Clears the end flag. Gives 0.
int StreamSeek(ArchiveStream* stream, int64_t offset, int origin);
int64_t StreamTell(const ArchiveStream* stream);
// -1 once a read has met the end, else 0.
int StreamEof(const ArchiveStream* stream);
// 1: reads finish before they return.
int StreamIdle(const ArchiveStream* stream);
// Frees the stream's data. Gives 0.
int StreamClose(ArchiveStream* stream);
