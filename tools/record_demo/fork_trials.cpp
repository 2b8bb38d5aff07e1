/*
 * Runs trials in forked children. Each child writes a fixed-size result into its own pipe, and the
 * parent reads it when it reaps that child. The parent keeps a map from child pid to result index
 * and pipe read end. It starts a new child only while fewer than `parallel` are running, then
 * waits for all of them.
 */
#include "tools/record_demo/fork_trials.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

struct Running {
    int index;
    int readEnd;
};

[[noreturn]] void Fail(const char* what) {
    std::perror(what);
    std::exit(1);
}

bool ReadAll(int fd, char* out, size_t size) {
    while (size > 0) {
        const ssize_t got = read(fd, out, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

void ForkTrialsRaw(int count, size_t size, const std::function<void(int index, void* result)>& trial,
                   const void* failed, void* results, int parallel) {
    char* const out = static_cast<char*>(results);
    std::map<pid_t, Running> running;
    std::fflush(nullptr);  // nothing buffered is written twice

    auto reapOne = [&] {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) Fail("record_demo: waitpid");
        const auto found = running.find(pid);
        // waitpid(-1) may return a child not started by this loop; it is reaped, but no slot is
        // touched.
        if (found == running.end()) return;
        char* const slot = out + size * static_cast<size_t>(found->second.index);
        // A short read, a death by signal and a nonzero exit all put the failed bytes in the slot,
        // so a child that crashed inside trial leaves `failed`.
        if (!ReadAll(found->second.readEnd, slot, size) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::memcpy(slot, failed, size);
        }
        close(found->second.readEnd);
        running.erase(found);
    };

    std::vector<char> result(size);
    for (int index = 0; index < count; ++index) {
        while (static_cast<int>(running.size()) >= parallel) reapOne();
        int ends[2];
        if (pipe(ends) != 0) Fail("record_demo: pipe");
        const pid_t pid = fork();
        if (pid < 0) Fail("record_demo: fork");
        if (pid == 0) {
            close(ends[0]);
            trial(index, result.data());
            const ssize_t written = write(ends[1], result.data(), size);
            std::fflush(nullptr);
            // _exit: no exit handlers or destructors of the parent's objects run in the copy.
            _exit(written == static_cast<ssize_t>(size) ? 0 : 1);
        }
        // The parent closes its write end so that ReadAll sees end-of-file, rather than blocking,
        // when a child exits before writing all its bytes.
        close(ends[1]);
        running[pid] = Running{index, ends[0]};
    }
    while (!running.empty()) reapOne();
}
