#include "frontend/records/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "kit/system/sleep.h"

namespace {

constexpr int kRetryMilliseconds = 10;

}  // namespace

// Another instance holds the lock only while it saves; a holder that never lets go (a stuck or hostile
// process) must not stop the game, so the wait is bounded.
FolderLock::FolderLock() : fd(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd < 0) return;
    for (int waited = 0; !held; waited += kRetryMilliseconds) {
        held = flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (held || (errno != EWOULDBLOCK && errno != EINTR) || waited >= kLongestWaitMilliseconds) break;
        kit::Sleep(kRetryMilliseconds);
    }
}

FolderLock::~FolderLock() {
    if (fd >= 0) close(fd);  // closing lets go of the lock
}
