// File systems that refuse what some file systems do refuse, for a test's child process from the call on:
// no file gets a second name (link() and linkat() fail with EPERM), or no new file can be made (an open
// that would create one fails with ENOSPC, as when every inode is taken). Opening what exists still works.
#pragma once

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace refused_calls {

inline bool Install(std::vector<sock_filter> filter) {
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

inline sock_filter LoadCallNumber() { return BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)); }

inline sock_filter Fail(int error) { return BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<uint32_t>(error)); }

}  // namespace refused_calls

inline bool RefuseHardLinks() {
    using namespace refused_calls;
    std::vector<sock_filter> filter{LoadCallNumber()};
    for (const long call : {long{SYS_link}, long{SYS_linkat}}) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(call), 0, 1));
        filter.push_back(Fail(EPERM));
    }
    return Install(filter);
}

inline bool RefuseNewFiles() {
    using namespace refused_calls;
    std::vector<sock_filter> filter;
    // open(path, flags, mode) and openat(folder, path, flags, mode): the low word of the flags on this
    // little-endian machine.
    for (const auto [call, flagsArgument] : {std::pair{long{SYS_open}, 1}, std::pair{long{SYS_openat}, 2}}) {
        filter.push_back(LoadCallNumber());
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(call), 0, 3));
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
                                  static_cast<uint32_t>(offsetof(seccomp_data, args) + 8 * flagsArgument)));
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_CREAT, 0, 1));
        filter.push_back(Fail(ENOSPC));
    }
    return Install(filter);
}
