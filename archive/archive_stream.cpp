/*
 * Opens one file of an open archive as a stream and serves reads, seeks and end checks on it.
 * StreamOpen finds the entry by path. A packed entry is read, unscrambled and decoded whole into
 * unpacked; a stored one is only bounds-checked, then read through the source at its data
 * position. The stream keeps position and end itself and points at the reader state, which must
 * stay open while the stream is used.
 */
#include "archive/archive_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "archive/packed_data.h"

namespace {

bool IsPacked(const ArchiveReaderState& state, const FileEntry& entry) {
    // Only archives from kFirstVersionWithPacking on pack data; kStoredUnpacked in packedSize
    // marks a stored entry.
    return state.header.version >= kFirstVersionWithPacking && entry.packedSize != kStoredUnpacked;
}

uint64_t DataPosition(const ArchiveReaderState& state, const FileEntry& entry) {
    return uint64_t{state.header.dataStart} + entry.dataOffset;
}

// Unpacks a packed entry whole; null when its data lies outside the archive, it is larger than
// kMaxUnpackedSize packed or unpacked, would unpack to more than its packed bytes can give, or is broken.
std::unique_ptr<uint8_t[]> Unpack(ArchiveReaderState& state, const FileEntry& entry) {
    const uint64_t packedSize = entry.packedSize;
    // All limits are checked before any allocation. The expansion bound ties the claimed size to
    // the packed bytes: a packedSize of kPackedHeadSize + 10 allows at most 10 *
    // kMaxExpansionPerByte bytes.
    if (packedSize < kPackedHeadSize || packedSize > kMaxUnpackedSize || entry.size > kMaxUnpackedSize ||
        entry.size > (packedSize - kPackedHeadSize) * kMaxExpansionPerByte) {
        return nullptr;
    }
    const uint64_t position = DataPosition(state, entry);
    // Written to avoid overflow: position is checked against the size first, then packedSize
    // against the room left.
    if (position > state.source->Size() || packedSize > state.source->Size() - position) return nullptr;
    std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[packedSize]);
    // At least one byte, so an empty file still gets a non-null buffer that marks it as unpacked.
    std::unique_ptr<uint8_t[]> unpacked(new (std::nothrow) uint8_t[std::max<size_t>(entry.size, 1)]);
    if (packed == nullptr || unpacked == nullptr) return nullptr;
    if (!ReadUnscrambled(*state.source, position, packed.get(), packedSize, state.key)) return nullptr;
    // A negative result from the decoder marks broken data.
    if (DecodeArchiveData(packed.get(), packedSize, unpacked.get(), entry.size) < 0) return nullptr;
    return unpacked;
}

}  // namespace

int StreamOpen(ArchiveStream* stream, ArchiveReaderState* state, const char* path) {
    *stream = ArchiveStream{};
    const std::optional<FileEntry> entry = FindFileEntry(*state, path);
    if (!entry) return -1;
    if (IsPacked(*state, *entry)) {
        stream->unpacked = Unpack(*state, *entry);
        if (stream->unpacked == nullptr) return -1;
    } else {
        const uint64_t position = DataPosition(*state, *entry);
        const uint64_t archiveSize = state->source->Size();
        // A stored entry must lie wholly inside the archive at opening; later reads still allow
        // for a shorter source.
        if (position > archiveSize || entry->size > archiveSize - position) return -1;
    }
    stream->state = state;
    stream->entry = *entry;
    return 0;
}

size_t StreamRead(ArchiveStream* stream, void* buffer, size_t size) {
    if (stream->end) return 0;
    // Only a read that starts at the end sets the flag; one that merely reaches the end does not.
    if (stream->position == stream->entry.size) {
        stream->end = true;
        return 0;
    }
    // Clamped to what remains of the file, so a read never passes entry.size.
    size = std::min<size_t>(size, stream->entry.size - stream->position);
    auto* bytes = static_cast<uint8_t*>(buffer);
    if (stream->unpacked != nullptr) {
        std::memcpy(bytes, stream->unpacked.get() + stream->position, size);
    } else {
        // The archive may have shrunk since it was opened: only what was read counts.
        const uint64_t at = DataPosition(*stream->state, stream->entry) + stream->position;
        size = stream->state->source->ReadAt(at, bytes, size);
        XorByOffset(size, bytes, at, stream->state->key);
    }
    // Advances by the count actually copied, so a short source read leaves the position at the
    // first byte not read.
    stream->position += static_cast<uint32_t>(size);
    return size;
}

int StreamSeek(ArchiveStream* stream, int64_t offset, int origin) {
    const int64_t base = origin == 1 ? stream->position : origin == 2 ? int64_t{stream->entry.size} : 0;
    // Example: size 100, position 40, origin 1 and offset 80 give 120, which is kept at 100.
    stream->position = static_cast<uint32_t>(std::clamp<int64_t>(base + offset, 0, stream->entry.size));
    stream->end = false;
    return 0;
}

int64_t StreamTell(const ArchiveStream* stream) { return stream->position; }

int StreamEof(const ArchiveStream* stream) { return stream->end ? -1 : 0; }

int StreamIdle(const ArchiveStream*) { return 1; }

int StreamClose(ArchiveStream* stream) {
    *stream = ArchiveStream{};
    return 0;
}
