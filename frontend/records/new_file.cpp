#include "frontend/records/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "frontend/records/descriptor_write.h"

namespace {

constexpr mode_t kNewFileMode = 0666;

}  // namespace

NewFileResult WriteNewFile(const char* name, std::span<const uint8_t> bytes) {
    // O_EXCL refuses any name that exists, a dangling link included, so the open meets nothing but the new
    // regular file and never waits.
    const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                        kNewFileMode);
    if (fd < 0) return errno == EEXIST ? NewFileResult::kNameTaken : NewFileResult::kFailed;
    bool written = WriteAll(fd, bytes);
    written = SyncAndClose(fd) && written;
    if (written) return NewFileResult::kWritten;
    unlink(name);
    return NewFileResult::kFailed;
}
