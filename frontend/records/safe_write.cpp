#include "frontend/records/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "frontend/records/file_holder.h"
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

// A new file, never an existing one and never through a link; -1 with errno when it cannot be made. Since
// O_EXCL refuses any name that exists, a dangling link included, the open meets nothing but the new regular
// file and never waits.
int CreateNew(const char* name, mode_t mode) {
    return open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

// Whatever holds the temporary name is a leftover of a save that was cut short, or was planted there: it
// is removed (a link goes, its target is never touched) and the name made anew, once. A folder there
// stays, and the save fails.
int CreateTemporary(const char* name, mode_t mode) {
    const int fd = CreateNew(name, mode);
    if (fd >= 0 || errno != EEXIST || unlink(name) != 0) return fd;
    return CreateNew(name, mode);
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

}  // namespace

bool ReplaceFile(const char* name, const char* temporaryName, std::span<const uint8_t> bytes,
                 const std::function<bool()>& beforeReplacing) {
    struct stat old;
    const bool exists = stat(name, &old) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && (!S_ISREG(old.st_mode) || !MayWrite(name, old))) return false;

    const int fd = CreateTemporary(temporaryName, kNewFileMode);
    if (fd < 0) {
        const bool folderTakesNoFile = errno == EACCES || errno == EPERM;
        return exists && folderTakesNoFile && beforeReplacing() && WriteInPlace(name, bytes);
    }
    bool ready = WriteAll(fd, bytes);
    if (exists) ready = TakeOldModeAndOwner(fd, old) && ready;
    ready = SyncAndClose(fd) && ready;
    if (ready && beforeReplacing() && std::rename(temporaryName, name) == 0) return true;
    unlink(temporaryName);
    return false;
}

std::optional<std::string> CopyToFreeName(const char* name, const std::string& copyName) {
    FileHolder source(kit::OpenRegularFile(name));
    struct stat info;
    if (!source.opened || fstat(fileno(source.fp), &info) != 0) return std::nullopt;

    for (int number = 1; number <= kLastCopyNumber; ++number) {
        const std::string candidate = number == 1 ? copyName : copyName + "." + std::to_string(number);
        const int fd = CreateNew(candidate.c_str(), info.st_mode & kPermissionBits);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return std::nullopt;

        bool copied = fchmod(fd, info.st_mode & kPermissionBits) == 0;
        uint8_t block[1 << 16];
        size_t got = 0;
        while (copied && (got = std::fread(block, 1, sizeof block, source.fp)) > 0) copied = WriteAll(fd, std::span<const uint8_t>(block, got));
        copied = SyncAndClose(fd) && !std::ferror(source.fp) && copied;
        if (copied) return candidate;
        const int fault = errno;
        unlink(candidate.c_str());
        errno = fault;
        return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

NewFileResult WriteNewFile(const char* name, std::span<const uint8_t> bytes) {
    const int fd = CreateNew(name, kFopenMode);
    if (fd < 0) return errno == EEXIST ? NewFileResult::kNameTaken : NewFileResult::kFailed;
    bool written = WriteAll(fd, bytes);
    written = SyncAndClose(fd) && written;
    if (written) return NewFileResult::kWritten;
    unlink(name);
    return NewFileResult::kFailed;
}
