/*
 * Loops on write until the span is used up, stepping past each partial write. Closing reports
 * failure if either fsync or close fails.
 */
#include "frontend/records/descriptor_write.h"

#include <unistd.h>

#include <cerrno>

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        // After an interruption, the same remaining span is tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = ENOSPC;  // no room, though the system named no fault
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

bool SyncAndClose(int fd) {
    const bool synced = fsync(fd) == 0;
    // fsync is evaluated first, so close runs even after a failed sync.
    return close(fd) == 0 && synced;
}
