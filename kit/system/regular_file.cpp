/*
 * Opens files only once they turn out to be regular. Each open is non-blocking and takes no
 * terminal, the descriptor is checked with fstat, and only then is O_NONBLOCK cleared so that
 * later reads and writes block as usual. OpenOwnFileToWrite builds on OpenToWriteOver, which falls
 * back to CreateNewFile when nothing stands at the name, and then empties the file.
 */
#include "kit/system/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kit {

// Opens without blocking on a pipe, then keeps the file only when it is a regular one.
std::FILE* OpenRegularFile(const char* path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer; it is taken off again once
    // the file is known to be regular.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat info;
    const int flags = fcntl(fd, F_GETFL);
    // Any failing check closes the descriptor, so a caller never receives one that has only been
    // partly checked.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "rb");
    // When fdopen fails the descriptor is still ours to close; on success the FILE owns it.
    if (!file) close(fd);
    return file;
}

int CreateNewFile(const char* path, mode_t mode) {
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int OpenToWriteOver(const char* path, std::string* reason) {
    int fd = open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Only a missing name falls back to creating. If something appears at the name in between, the
    // exclusive create fails with its own errno.
    if (fd < 0 && errno == ENOENT) fd = CreateNewFile(path, 0666);
    if (fd < 0) {
        if (errno == ELOOP) {
            *reason = "a link, never followed";
        } else if (errno == ENXIO) {
            *reason = "not a regular file";  // a FIFO with no reader, or a device with none behind it
        } else {
            *reason = std::strerror(errno);
        }
        return -1;
    }
    struct stat status {};
    const int flags = fcntl(fd, F_GETFL);
    // The checks run in order and the first that fails gives the reason; a file with more than one
    // hard link is refused even though it is regular.
    if (fstat(fd, &status) != 0) {
        *reason = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        *reason = "not a regular file";
    } else if (status.st_nlink > 1) {
        *reason = "a file with other names";
    } else if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        *reason = std::strerror(errno);
    } else {
        return fd;
    }
    close(fd);
    return -1;
}

std::FILE* OpenOwnFileToWrite(const char* path, std::string* reason) {
    const int fd = OpenToWriteOver(path, reason);
    if (fd < 0) return nullptr;
    // Emptying comes only after every check has passed, so a refused file is never truncated.
    if (ftruncate(fd, 0) == 0) {
        if (std::FILE* file = fdopen(fd, "wb")) return file;
    }
    *reason = std::strerror(errno);
    close(fd);
    return nullptr;
}

}  // namespace kit
