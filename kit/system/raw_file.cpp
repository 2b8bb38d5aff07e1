/*
 * Maps small numeric handles onto FILE* objects opened by OpenRegularFile. A guarded table keeps
 * the lowest free slot for each new file, and closing empties the slot for reuse. Paths are made
 * native first. The case-blind open retries with each missing component matched through
 * FindNameIgnoringCase. Reads, seeks and tells look the FILE* up under the lock, then use it after
 * the lock is released.
 */
#include "kit/system/raw_file.h"

#include <cstdio>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "kit/system/folder_listing.h"
#include "kit/system/regular_file.h"

namespace kit {
namespace {

// Open files by slot; handle = slot + 1. Streaming sounds may read from another thread, so the table
// itself is guarded (an operation on one handle is its caller's to serialise).
struct SlotTable {
    // Guards only the slots vector; the FILE* objects themselves are not locked.
    std::mutex mutex;
    // A null entry is a free slot. Slots are never removed, so a handle keeps its index.
    std::vector<FILE*> slots;
};

// Never destroyed: the destructors of other process-wide objects (open archives) may still close their
// files while the process ends.
SlotTable& Slots() {
    static SlotTable* const table = new SlotTable;
    return *table;
}

FILE* Lookup(FileHandle handle) {
    SlotTable& table = Slots();
    std::lock_guard lock(table.mutex);
    // Handle 0 maps to no slot. A handle past the end is rejected before it is used as an index.
    if (handle == 0 || handle > table.slots.size()) return nullptr;
    return table.slots[handle - 1];
}

FileHandle Store(FILE* file) {
    SlotTable& table = Slots();
    std::lock_guard lock(table.mutex);
    size_t slot = 0;
    while (slot < table.slots.size() && table.slots[slot]) ++slot;
    // A slot whose handle would not fit in FileHandle yields 0, which is never a handle.
    if (slot >= std::numeric_limits<FileHandle>::max()) return 0;
    if (slot == table.slots.size()) table.slots.push_back(nullptr);
    table.slots[slot] = file;
    return static_cast<FileHandle>(slot + 1);
}

FileHandle OpenPath(const std::string& path) {
    FILE* file = OpenRegularFile(path.c_str());
    if (!file) return 0;
    FileHandle handle = Store(file);
    // The open file has no slot, so it is closed here instead of being lost.
    if (handle == 0) fclose(file);
    return handle;
}

// The path with each component that is missing as written replaced by its first case-blind match.
std::string ResolveIgnoringCase(const std::string& path) {
    // Example: with "Data" on disk, "data/FOO/x.png" resolves "data" in "." to "Data", then looks
    // for "FOO" inside "Data", and so on. Empty components from doubled or trailing slashes are
    // dropped.
    std::string resolved = path.starts_with('/') ? "/" : "";
    size_t start = 0;
    // The "<=" lets the component after the last slash be handled. The step end + 1 then moves
    // past the size and ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string component = path.substr(start, end - start);
        if (!component.empty()) {
            if (!resolved.empty() && !resolved.ends_with('/')) resolved += '/';
            // "." and ".." are kept as written, never matched against a listing.
            if (component != "." && component != "..") {
                if (auto found = FindNameIgnoringCase(resolved.empty() ? "." : resolved, component)) {
                    component = *found;
                }
            }
            resolved += component;
        }
        start = end + 1;
    }
    return resolved;
}

}  // namespace

FileHandle RawFileOpen(const char* path, int, int, int) {
    if (!path || !*path) return 0;
    return OpenPath(NativePath(path));
}

FileHandle RawFileOpenNoCase(const char* path, int, int, int) {
    if (!path || !*path) return 0;
    std::string native = NativePath(path);
    if (FileHandle handle = OpenPath(native)) return handle;
    // The path as written is tried first, so a listing is read only when that open fails.
    return OpenPath(ResolveIgnoringCase(native));
}

int RawFileClose(FileHandle handle) {
    FILE* file = nullptr;
    {
        SlotTable& table = Slots();
        std::lock_guard lock(table.mutex);
        // An already empty slot also fails, so closing twice gives -1 the second time.
        if (handle == 0 || handle > table.slots.size() || !table.slots[handle - 1]) return -1;
        file = table.slots[handle - 1];
        table.slots[handle - 1] = nullptr;
    }
    // fclose runs after the lock is released, so other threads' lookups never wait on a close.
    fclose(file);
    return 0;
}

int64_t RawFileTell(FileHandle handle) {
    FILE* file = Lookup(handle);
    return file ? static_cast<int64_t>(ftello(file)) : -1;
}

int RawFileSeek(FileHandle handle, int32_t offset, int origin) {
    FILE* file = Lookup(handle);
    if (!file) return -1;
    // Any origin other than 0, 1 or 2 is refused before fseeko is called.
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
    if (whence < 0) return -1;
    return fseeko(file, offset, whence) == 0 ? 0 : -1;
}

size_t RawFileRead(void* buffer, size_t blockSize, size_t count, FileHandle handle) {
    FILE* file = Lookup(handle);
    if (!file || !buffer || blockSize == 0) return 0;
    // Refuses a request whose byte count blockSize × count would overflow size_t.
    if (count > std::numeric_limits<size_t>::max() / blockSize) return 0;
    return fread(buffer, blockSize, count, file);
}

int RawFileEof(FileHandle handle) {
    FILE* file = Lookup(handle);
    // feof turns true only after a read has reached the end; seeking to the end alone does not set
    // it.
    return (!file || feof(file)) ? -1 : 0;
}

int RawFileIdleCheck(FileHandle handle) { return Lookup(handle) ? 1 : -1; }

}  // namespace kit
