#include "frontend/records/safe_write.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "frontend/records/file_holder.h"
#include "frontend/records/temporary_file.h"
#include "kit/system/regular_file.h"

namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr mode_t kFopenMode = 0666;  // a file made as fopen makes one, less the umask
constexpr mode_t kPermissionBits = 0777;
constexpr int kLastCopyNumber = 999;

// Writes all of bytes, going on after a short write or an interrupted one; false (errno set, ENOSPC where
// the system took nothing and named no fault) when not every byte was written.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = ENOSPC;  // no room, though the system named no fault
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

// False when the data did not reach the disk; the file is closed either way.
bool SyncAndClose(int fd) {
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

// The permission bits tell what the player chose; access() tells what the system allows us, and says yes
// to root for any file with a write bit.
bool MayWrite(const char* name, const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(name, W_OK) == 0;
}

// Written over as every file the game writes over: never through a link (its target may be any file the
// player can write), never into a file with other names (they would all change). The old bytes stay until
// the new ones cover them, and only then is the file cut to the new length.
bool WriteInPlace(const char* name, std::span<const uint8_t> bytes) {
    std::string reason;
    const int fd = kit::OpenToWriteOver(name, &reason);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes) && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    return SyncAndClose(fd) && written;
}

// The replacement takes the old file's mode, and as root its owner too, so that a player's file stays the
// player's; anyone else may not give a file away, and their replacement is their own, as after any rename.
bool TakeOldModeAndOwner(int fd, const struct stat& old) {
    const bool owned = geteuid() != 0 || fchown(fd, old.st_uid, old.st_gid) == 0;
    return owned && fchmod(fd, old.st_mode & kPermissionBits) == 0;
}

// Makes name anew and writes bytes into it, synced: with mode less the umask, or with mode itself when
// exactMode. A file not written whole is removed.
NewFileResult MakeFile(const char* name, std::span<const uint8_t> bytes, mode_t mode, bool exactMode) {
    const int fd = kit::CreateNewFile(name, mode);
    if (fd < 0) return errno == EEXIST ? NewFileResult::kNameTaken : NewFileResult::kFailed;
    bool written = (!exactMode || fchmod(fd, mode) == 0) && WriteAll(fd, bytes);
    written = SyncAndClose(fd) && written;
    if (written) return NewFileResult::kWritten;
    const int fault = errno;
    unlink(name);
    errno = fault;
    return NewFileResult::kFailed;
}

// Copies the regular file name, with its mode, to the new file copyName, when it holds at most largestCopy
// bytes (EFBIG otherwise).
NewFileResult CopyTo(const char* name, const std::string& copyName, off_t largestCopy) {
    FileHolder source(kit::OpenRegularFile(name));
    struct stat info;
    if (!source.opened || fstat(fileno(source.fp), &info) != 0) return NewFileResult::kFailed;
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min(info.st_size, largestCopy)) + 1);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), source.fp);
    if (std::ferror(source.fp)) return NewFileResult::kFailed;
    if (got == bytes.size()) {  // more than the largest copy, whatever the size said
        errno = EFBIG;
        return NewFileResult::kFailed;
    }
    bytes.resize(got);
    return MakeFile(copyName.c_str(), bytes, info.st_mode & kPermissionBits, true);
}

}  // namespace

bool ReplaceFile(const char* name, const char* temporaryName, std::span<const uint8_t> bytes,
                 const std::function<bool()>& beforeReplacing) {
    struct stat old;
    const bool exists = stat(name, &old) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && (!S_ISREG(old.st_mode) || !MayWrite(name, old))) return false;

    RemoveLeftoverTemporaries(temporaryName);
    TemporaryFile temporary(temporaryName, kNewFileMode);
    if (temporary.fd < 0) {
        const bool folderTakesNoFile = temporary.error == EACCES || temporary.error == EPERM;
        return exists && folderTakesNoFile && beforeReplacing() && WriteInPlace(name, bytes);
    }
    bool ready = WriteAll(temporary.fd, bytes);
    if (exists) ready = TakeOldModeAndOwner(temporary.fd, old) && ready;
    ready = fsync(temporary.fd) == 0 && ready;
    return ready && beforeReplacing() && temporary.RenameOver(name);
}

std::optional<std::string> KeepUnderFreeName(const char* name, const std::string& keptName, off_t largestCopy) {
    for (int number = 1; number <= kLastCopyNumber; ++number) {
        const std::string candidate = number == 1 ? keptName : keptName + "." + std::to_string(number);
        if (link(name, candidate.c_str()) == 0) return candidate;
        if (errno == EEXIST) continue;
        // No second name here (a file system without them, or the system's rules on links): a copy.
        switch (CopyTo(name, candidate, largestCopy)) {
            case NewFileResult::kWritten: return candidate;
            case NewFileResult::kNameTaken: continue;
            case NewFileResult::kFailed: return std::nullopt;
        }
    }
    errno = EEXIST;
    return std::nullopt;
}

NewFileResult WriteNewFile(const char* name, std::span<const uint8_t> bytes) {
    return MakeFile(name, bytes, kFopenMode, false);
}
