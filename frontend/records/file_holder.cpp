/*
 * Wraps a FILE* with an opened flag. The destructor closes only while the flag is set, and Close
 * clears it after flushing, syncing and closing.
 */
#include "frontend/records/file_holder.h"

#include <unistd.h>

FileHolder::FileHolder(const char* path, const char* mode) : FileHolder(std::fopen(path, mode)) {}

FileHolder::FileHolder(std::FILE* file) : opened(file != nullptr), fp(file) {}

FileHolder::~FileHolder() {
    if (opened) std::fclose(fp);
}

bool FileHolder::Close() {
    if (!opened) return false;
    bool good = std::fflush(fp) == 0;
    // Each step runs even after an earlier one failed, because good stays on the right of the &&.
    good = fsync(fileno(fp)) == 0 && good;
    good = std::fclose(fp) == 0 && good;
    opened = 0;
    fp = nullptr;
    return good;
}
