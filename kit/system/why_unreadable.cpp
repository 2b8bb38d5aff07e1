/*
 * Works out why a path cannot be read by checking in turn. lstat finds whether anything stands at
 * the name, stat finds where a link leads, then the type is checked and finally access by the
 * effective ids. The first check that fails gives the reason.
 */
#include "kit/system/why_unreadable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <system_error>

namespace kit {
namespace {

std::string SystemReason(int error) {
    std::string reason = std::generic_category().message(error);
    // Only the first byte is lowered, so "Permission denied" becomes "permission denied".
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

}  // namespace

std::optional<std::string> WhyUnreadable(const std::string& path, bool folder) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) {
        // ENOTDIR also counts as nothing at the name: some part of the path is not a folder, so
        // nothing can stand beneath it.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        return SystemReason(errno);  // a folder on the way may not be entered, say
    }
    // lstat has already succeeded, so ENOENT here means a link whose target is missing.
    if (stat(path.c_str(), &info) != 0) return errno == ENOENT ? "a link to nothing" : SystemReason(errno);
    if (folder && !S_ISDIR(info.st_mode)) return "not a folder";
    if (!folder && !S_ISREG(info.st_mode)) return "not a regular file";
    // By the effective ids, as open itself checks.
    if (faccessat(AT_FDCWD, path.c_str(), folder ? R_OK | X_OK : R_OK, AT_EACCESS) != 0) return SystemReason(errno);
    // Every check passed; the empty reason tells the caller the path is readable after all.
    return "";
}

}  // namespace kit
