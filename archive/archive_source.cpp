/*
 * Gives the reader two sources of archive bytes behind ArchiveSource: a raw file measured once at
 * opening, and a caller's memory image. Both clamp reads to the size known when they were made.
 * ReadUnscrambled is the usual path for reads: an exact read, then XorByOffset with the key and
 * the read's offset.
 */
#include "archive/archive_source.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

#include "kit/system/raw_file.h"

namespace {

// A file of the kit's raw file layer. Its handle has one position, so a read (seek, then read) holds the
// source's lock: streams of one archive may be read from different threads.
class FileSource final : public ArchiveSource {
public:
    FileSource(kit::FileHandle handle, uint64_t size) : handle_(handle), size_(size) {}
    ~FileSource() override { kit::RawFileClose(handle_); }

    uint64_t Size() const override { return size_; }

    size_t ReadAt(uint64_t offset, uint8_t* buffer, size_t size) override {
        if (offset >= size_) return 0;
        // Clamped before the lock; offset is below size_ here, so size_ - offset cannot wrap.
        size = static_cast<size_t>(std::min<uint64_t>(size, size_ - offset));
        std::lock_guard lock(mutex_);
        // Seek and read happen under one lock, so another thread cannot move the handle between
        // them.
        if (!SeekTo(offset)) return 0;
        // A shorter read is passed on as it is; callers compare the count.
        return kit::RawFileRead(buffer, 1, size, handle_);
    }

    // The size from the end position; false when the file cannot be measured.
    static bool Measure(kit::FileHandle handle, uint64_t* size) {
        // Origin 2 counts from the end, so the position after it is the file's length.
        if (kit::RawFileSeek(handle, 0, 2) != 0) return false;
        const int64_t end = kit::RawFileTell(handle);
        if (end < 0) return false;
        *size = static_cast<uint64_t>(end);
        return true;
    }

private:
    // The raw layer seeks by signed 32-bit steps.
    bool SeekTo(uint64_t offset) {
        constexpr uint64_t kStep = std::numeric_limits<int32_t>::max();
        // The first step is absolute (origin 0) and the rest are relative (origin 1). Example:
        // offset 5,000,000,000 seeks 2,147,483,647, then 2,147,483,647, then 705,032,706.
        if (kit::RawFileSeek(handle_, static_cast<int32_t>(std::min(offset, kStep)), 0) != 0) return false;
        for (uint64_t done = std::min(offset, kStep); done < offset;) {
            const uint64_t step = std::min(offset - done, kStep);
            if (kit::RawFileSeek(handle_, static_cast<int32_t>(step), 1) != 0) return false;
            done += step;
        }
        return true;
    }

    kit::FileHandle handle_;
    uint64_t size_;
    std::mutex mutex_;
};

class MemorySource final : public ArchiveSource {
public:
    MemorySource(const uint8_t* image, size_t size) : image_(image), size_(size) {}

    uint64_t Size() const override { return size_; }

    size_t ReadAt(uint64_t offset, uint8_t* buffer, size_t size) override {
        if (offset >= size_) return 0;
        // offset is below size_, so the cast keeps its value and the subtraction cannot wrap.
        size = std::min(size, size_ - static_cast<size_t>(offset));
        std::memcpy(buffer, image_ + offset, size);
        return size;
    }

private:
    const uint8_t* image_;
    size_t size_;
};

}  // namespace

std::unique_ptr<ArchiveSource> OpenArchiveFileSource(const char* path) {
    const kit::FileHandle handle = kit::RawFileOpenNoCase(path, 0, 1, 0);
    // A handle of 0 means the open failed.
    if (handle == 0) return nullptr;
    uint64_t size = 0;
    if (!FileSource::Measure(handle, &size)) {
        // Closed here because no FileSource owns the handle yet; after construction its destructor
        // closes it.
        kit::RawFileClose(handle);
        return nullptr;
    }
    return std::make_unique<FileSource>(handle, size);
}

std::unique_ptr<ArchiveSource> MakeArchiveMemorySource(const uint8_t* image, size_t size) {
    return std::make_unique<MemorySource>(image, size);
}

bool ReadUnscrambled(ArchiveSource& source, uint64_t offset, uint8_t* buffer, size_t size, const ArchiveKey& key) {
    if (source.ReadAt(offset, buffer, size) != size) return false;
    // The offset is passed so bytes are unscrambled by where they stand in the archive, whatever
    // the size of the read.
    XorByOffset(size, buffer, offset, key);
    return true;
}
