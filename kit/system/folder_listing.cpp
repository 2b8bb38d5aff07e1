/*
 * Gives the raw file layer and the folder search one path form and one fixed listing order. Names
 * are compared through UpperAscii, and a folder's entries are read whole and then sorted by
 * ListingLess. FindNameIgnoringCase builds on the sorted listing, so it resolves a case-blind name
 * to the same entry whatever order the system returns.
 */
#include "kit/system/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "kit/system/ascii_case.h"

namespace kit {
namespace {

// A byte of a name as listings order it: upper-cased, compared unsigned.
unsigned char ListingByte(char c) { return static_cast<unsigned char>(UpperAscii(c)); }

}  // namespace

std::string NativePath(std::string_view path) {
    std::string native(path);
    // Only the separators are rewritten; every other byte of the path is kept as it is.
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

bool ListingLess(std::string_view a, std::string_view b) {
    bool upperLess = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return ListingByte(x) < ListingByte(y); });
    if (upperLess) return true;
    // The case-blind comparison says neither name is less. The names can still differ in case, and
    // only then does the plain order decide, so "ABC" sorts before "abc" ('A' is 0x41, 'a' is
    // 0x61). This keeps the order total and the sort repeatable.
    if (!EqualIgnoringCase(a, b)) return false;
    return a < b;  // char_traits<char> compares bytes unsigned
}

std::optional<std::vector<std::string>> ReadFolderSorted(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        // The "." and ".." that readdir reports are dropped here. The folder search adds its own
        // back where it wants them.
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), ListingLess);
    return names;
}

std::optional<std::string> FindNameIgnoringCase(const std::string& folder, const std::string& name) {
    struct stat info;
    // A name present as written is returned unchanged without listing the folder, even when it is
    // a dangling link, because lstat does not follow it.
    if (lstat((folder + "/" + name).c_str(), &info) == 0) return name;
    // A folder that cannot be read lists as empty, so the call gives nothing rather than failing
    // separately.
    for (const std::string& listed : ReadFolderSorted(folder).value_or(std::vector<std::string>{})) {
        if (EqualIgnoringCase(listed, name)) return listed;
    }
    return std::nullopt;
}

}  // namespace kit
