#include "frontend/records/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr mode_t kNewFileMode = 0666;

bool WriteWhole(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t done = write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(done));
    }
    return true;
}

}  // namespace

NewFileResult WriteNewFile(const char* name, std::span<const uint8_t> bytes) {
    // O_EXCL refuses any name that exists, a dangling link included, so the open meets nothing but the new
    // regular file and never waits.
    const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                        kNewFileMode);
    if (fd < 0) return errno == EEXIST ? NewFileResult::kNameTaken : NewFileResult::kFailed;
    bool written = WriteWhole(fd, bytes);
    written = fsync(fd) == 0 && written;
    written = close(fd) == 0 && written;
    if (written) return NewFileResult::kWritten;
    unlink(name);
    return NewFileResult::kFailed;
}
