// A sound file's bytes read like a file, for the decoders that pull their input through callbacks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kit/sound/sound_decoder.h"

namespace kit {

struct MemoryReader {
    SoundBytes bytes;
    size_t position = 0;

    size_t Left() const { return bytes->size() - position; }

    // Copies up to count bytes from the position on; gives the number copied.
    size_t Read(void* buffer, size_t count) {
        const size_t copied = std::min(count, Left());
        if (copied > 0) std::memcpy(buffer, bytes->data() + position, copied);
        position += copied;
        return copied;
    }

    // whence SEEK_SET, SEEK_CUR or SEEK_END; gives the new position, or -1 (the position kept) for another
    // whence or a place outside the bytes.
    int64_t Seek(int64_t offset, int whence) {
        const auto size = static_cast<int64_t>(bytes->size());
        int64_t base = 0;
        if (whence == SEEK_CUR) base = static_cast<int64_t>(position);
        else if (whence == SEEK_END) base = size;
        else if (whence != SEEK_SET) return -1;
        if (offset < -base || offset > size - base) return -1;
        position = static_cast<size_t>(base + offset);
        return static_cast<int64_t>(position);
    }
};

}  // namespace kit
