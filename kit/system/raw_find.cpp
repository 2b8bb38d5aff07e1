/*
 * Finds files with DOS-style wildcards. RawFindFirst splits the pattern into a folder and a name
 * pattern, and refuses folders reached through a loop of links. It reads the folder sorted and
 * adds "." and ".." except at the root. Each name that matches and is a regular file or folder is
 * stored as a FileInfo. All results are captured at once in a Search, and RawFindNext walks them
 * by index. The searches table is guarded, and closing a search frees its slot for reuse.
 */
#include "kit/system/raw_find.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "kit/system/ascii_case.h"
#include "kit/system/file_time.h"
#include "kit/system/folder_listing.h"

namespace kit {
namespace {

// A search's results, taken whole at find first.
struct Search {
    // Filled once in RawFindFirst; later changes in the folder are not seen.
    std::vector<FileInfo> entries;
    // Index of the entry RawFindNext gives next. It starts at 1 because find first hands out entry
    // 0.
    size_t next = 0;
};

std::mutex g_searchesMutex;
std::vector<std::unique_ptr<Search>> g_searches;  // handle = slot + 1

// "*" any run, "?" any one byte, other bytes equal but for the case of a-z.
bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    // Backtracks to the last '*'. Example: "*.png" against "a.png": '*' records starP 0 and starN
    // 0, '.' fails on 'a', so the '*' takes "a" and the rest matches.
    size_t p = 0, n = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || UpperAscii(pattern[p]) == UpperAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// A device and inode pair, so different paths to the same folder compare equal.
struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId&) const = default;
};

bool IdOf(const std::string& path, FolderId* id) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    *id = FolderId{info.st_dev, info.st_ino};
    return true;
}

// True when the folder is one the path already passed through: its path went round a loop of links.
// The chain holds the path's folders from its start, "." dropped and ".." taken back lexically.
bool ReachedTwice(const std::string& folder) {
    // Example: "a/b/loop", where loop links to "a", builds the chain ".", "a", "a/b", "a/b/loop".
    // The target's id equals that of "a", so the result is true.
    std::vector<std::string> chain{folder.starts_with('/') ? "/" : "."};
    std::string prefix = folder.starts_with('/') ? "/" : "";
    size_t start = 0;
    while (start <= folder.size()) {
        size_t end = folder.find('/', start);
        if (end == std::string::npos) end = folder.size();
        std::string_view component(folder.data() + start, end - start);
        start = end + 1;
        if (component.empty()) continue;
        if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
        prefix += component;
        if (component == ".") continue;
        if (component == "..") {
            if (chain.size() > 1) {
                chain.pop_back();
            } else {
                // A ".." above the start replaces the start with that path, for example "..",
                // rather than popping past it.
                chain.back() = prefix;  // above the start: a folder of its own
            }
            continue;
        }
        chain.push_back(prefix);
    }
    FolderId target;
    if (!IdOf(folder, &target)) return false;
    // Stops before the last entry, which is the folder itself.
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        FolderId id;
        if (IdOf(chain[i], &id) && id == target) return true;
    }
    return false;
}

// Fills out for the entry at path, named name; false for anything but a regular file or a folder.
// Links are followed. Folders have size 0. The creation time is the birth time where the file system
// keeps one, else the last write.
bool FillFileInfo(FileInfo* out, const std::string& path, std::string_view name) {
    struct statx info;
    // STATX_BTIME is only requested. stx_mask tells below whether the file system filled it in.
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) return false;
    bool folder = S_ISDIR(info.stx_mode);
    if (!folder && !S_ISREG(info.stx_mode)) return false;

    *out = FileInfo{};
    // A name longer than the field is cut to fit, leaving room for the terminator.
    size_t length = std::min(name.size(), sizeof(out->name) - 1);
    memcpy(out->name, name.data(), length);
    out->name[length] = '\0';
    out->directoryFlag = folder ? 1 : 0;
    uint64_t size = folder ? 0 : info.stx_size;
    out->sizeLow = static_cast<uint32_t>(size);
    // Example: 5,000,000,000 bytes give sizeHigh 1 and sizeLow 705,032,704.
    out->sizeHigh = static_cast<uint32_t>(size >> 32);
    const struct statx_timestamp& written = info.stx_mtime;
    const struct statx_timestamp& born = (info.stx_mask & STATX_BTIME) ? info.stx_btime : written;
    out->created = FileTimeToDateData(FileTimeFromUnixTime(born.tv_sec, born.tv_nsec));
    out->lastWritten = FileTimeToDateData(FileTimeFromUnixTime(written.tv_sec, written.tv_nsec));
    return true;
}

Search* Lookup(FindHandle handle) {
    // Called with g_searchesMutex held. A handle of 0 or below, or one past the end, gives null; a
    // freed slot also gives null through get().
    if (handle <= 0 || static_cast<size_t>(handle) > g_searches.size()) return nullptr;
    return g_searches[handle - 1].get();
}

}  // namespace

FindHandle RawFindFirst(const char* pattern, FileInfo* out) {
    if (!pattern || strlen(pattern) > kMaxFindPattern) return -1;
    std::string native = NativePath(pattern);
    size_t slash = native.rfind('/');
    std::string prefix = slash == std::string::npos ? "" : native.substr(0, slash + 1);
    std::string namePattern = native.substr(prefix.size());
    std::string folder = prefix.empty() ? "." : prefix == "/" ? "/" : prefix.substr(0, prefix.size() - 1);
    // A pattern that ends in a separator has no name part and finds nothing.
    if (namePattern.empty() || ReachedTwice(folder)) return -1;

    auto names = ReadFolderSorted(folder);
    if (!names) return -1;
    FolderId self, root;
    bool isRoot = IdOf(folder, &self) && IdOf("/", &root) && self == root;
    // "." and ".." go first, ahead of the sorted names, yet they must still match the pattern. The
    // root gets neither.
    if (!isRoot) names->insert(names->begin(), {".", ".."});

    auto search = std::make_unique<Search>();
    for (const std::string& name : *names) {
        FileInfo info;
        // The prefix keeps the path relative to the current folder, as the listing was read.
        if (MatchesWildcard(namePattern, name) && FillFileInfo(&info, prefix + name, name)) {
            search->entries.push_back(info);
        }
    }
    // No matches means no search and no handle, so nothing needs closing.
    if (search->entries.empty()) return -1;
    if (out) *out = search->entries[0];
    search->next = 1;

    // Only storing the search needs the lock; the listing and the stat calls above run without it.
    std::lock_guard lock(g_searchesMutex);
    size_t slot = 0;
    while (slot < g_searches.size() && g_searches[slot]) ++slot;
    if (slot == g_searches.size()) g_searches.push_back(nullptr);
    g_searches[slot] = std::move(search);
    return static_cast<FindHandle>(slot + 1);
}

int RawFindNext(FindHandle handle, FileInfo* out) {
    std::lock_guard lock(g_searchesMutex);
    Search* search = Lookup(handle);
    // Once every entry has been given out, each further call returns -1.
    if (!search || search->next >= search->entries.size()) return -1;
    if (out) *out = search->entries[search->next];
    ++search->next;
    return 0;
}

int RawFindClose(FindHandle handle) {
    std::lock_guard lock(g_searchesMutex);
    if (!Lookup(handle)) return -1;
    // Frees the search and leaves its slot empty, so the next find first can reuse that handle.
    g_searches[handle - 1].reset();
    return 0;
}

}  // namespace kit
