#include "frontend/records/temporary_file.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "frontend/records/file_holder.h"
#include "kit/system/regular_file.h"

namespace {

// Names taken by a save in this process; another process has another number, and exclusive creation
// passes over a name taken all the same (by a process of the same number on another machine).
std::atomic<unsigned> g_namesTaken{0};
constexpr int kLongestTries = 100;

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether name still leads to the file open at fd (not removed or replaced since it was opened).
bool StillNamed(const std::string& name, int fd) {
    struct stat named;
    struct stat opened;
    return lstat(name.c_str(), &named) == 0 && fstat(fd, &opened) == 0 && SameFile(named, opened);
}

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    return name == prefix || (name.size() > prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0 &&
                              name[prefix.size()] == '.');
}

}  // namespace

// The lock can only be taken once the file exists; in between, a removal of leftovers may find it unheld and
// take it away. The file is then no longer at its name, and another name is tried.
TemporaryFile::TemporaryFile(const std::string& prefix, mode_t mode) {
    for (int tries = 0; tries < kLongestTries; ++tries) {
        name_ = prefix + "." + std::to_string(getpid()) + "." + std::to_string(g_namesTaken++);
        fd = kit::CreateNewFile(name_.c_str(), mode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = errno;
            return;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(name_, fd)) return;
        close(fd);
        fd = -1;
    }
    error = EEXIST;  // every name tried was taken
}

TemporaryFile::~TemporaryFile() {
    if (fd < 0) return;
    if (!renamed_) unlink(name_.c_str());  // still held: no other save can have made a file at this name
    close(fd);
}

bool TemporaryFile::RenameOver(const char* target) {
    renamed_ = fd >= 0 && std::rename(name_.c_str(), target) == 0;
    return renamed_;
}

void RemoveLeftoverTemporaries(const std::string& prefix) {
    namespace fs = std::filesystem;
    const fs::path prefixPath(prefix);
    const fs::path folder = prefixPath.has_parent_path() ? prefixPath.parent_path() : fs::path(".");
    const std::string base = prefixPath.filename().string();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!IsTemporaryName(it->path().filename().string(), base)) continue;
        // A link is opened through, but the file it leads to is never the one at the name.
        const std::string name = it->path().string();
        const FileHolder file(kit::OpenRegularFile(name.c_str()));
        if (file.opened && flock(fileno(file.fp), LOCK_EX | LOCK_NB) == 0 && StillNamed(name, fileno(file.fp))) {
            unlink(name.c_str());
        }
    }
}
