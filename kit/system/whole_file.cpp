/*
 * Reads a whole file into a vector through the file-call table, sizing the buffer from the
 * position found at the end.
 */
#include "kit/system/whole_file.h"

#include "kit/system/file_call_table.h"

namespace kit {

bool ReadWholeFile(const char* path, std::vector<uint8_t>* out, size_t maxBytes) {
    if (!out) return false;
    // out is emptied first, so even a file that cannot be opened leaves it empty.
    out->clear();
    FileHandle handle = FileOpen(path, 0, 1, 0);
    if (handle == 0) return false;

    bool ok = false;
    if (FileSeek(handle, 0, 2) == 0) {
        int64_t size = FileTell(handle);
        // A negative position or a size over maxBytes stops here, before any buffer is made.
        if (size >= 0 && static_cast<uint64_t>(size) <= maxBytes && FileSeek(handle, 0, 0) == 0) {
            out->resize(static_cast<size_t>(size));
            // One block of the whole size; a short read counts no block.
            ok = size == 0 || FileRead(out->data(), out->size(), 1, handle) == 1;
        }
    }
    FileClose(handle);
    // On any failure out ends up empty, never partly filled.
    if (!ok) out->clear();
    return ok;
}

}  // namespace kit
