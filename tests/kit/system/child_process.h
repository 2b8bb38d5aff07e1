// Runs a piece of a test in a child process: to bound a call that could block for ever (a read from a
// pipe), and to take the rights of an ordinary user where the tests run as root, who may write any file
// whatever its mode or folder.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <ostream>

enum class ChildResult {
    kTrue,         // the work gave true
    kFalse,        // the work gave false
    kNoPlainUser,  // an ordinary user was asked for, and the child could not become one
    kStopped,      // the work did not end in time, or crashed
};

inline std::ostream& operator<<(std::ostream& out, ChildResult result) {
    constexpr const char* kNames[] = {"true", "false", "no plain user", "stopped"};
    return out << kNames[static_cast<int>(result)];
}

struct PlainUser {
    uid_t uid;
    gid_t gid;
};

// The user a child takes for the work of an ordinary user: "nobody" when the tests run as root, ourselves
// otherwise; nothing when root finds no such user.
inline std::optional<PlainUser> FindPlainUser() {
    if (geteuid() != 0) return PlainUser{geteuid(), getegid()};
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) return std::nullopt;
    return PlainUser{nobody->pw_uid, nobody->pw_gid};
}

// Runs work in a child process in the current folder, as the plain user when asked, and stops it after
// seconds. The child shares open files (the log) with the test, but nothing it changes in memory comes back.
inline ChildResult RunInChild(const std::function<bool()>& work, bool asPlainUser, unsigned seconds = 10) {
    constexpr int kNoUserCode = 3;
    const std::optional<PlainUser> user = asPlainUser ? FindPlainUser() : std::nullopt;
    if (asPlainUser && !user) return ChildResult::kNoPlainUser;
    const pid_t child = fork();
    if (child < 0) return ChildResult::kStopped;
    if (child == 0) {
        alarm(seconds);
        if (asPlainUser && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(user->gid) != 0 || setuid(user->uid) != 0)) {
            _exit(kNoUserCode);
        }
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return ChildResult::kStopped;
    switch (WEXITSTATUS(status)) {
        case 0: return ChildResult::kTrue;
        case 1: return ChildResult::kFalse;
        case kNoUserCode: return ChildResult::kNoPlainUser;
        default: return ChildResult::kStopped;
    }
}
