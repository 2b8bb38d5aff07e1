#include "kit/system/folder_listing.h"

#include <dirent.h>

#include <algorithm>

namespace kit {

std::string NativePath(std::string_view path) {
    std::string native(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return UpperByte(x) == UpperByte(y); });
}

bool ListingLess(std::string_view a, std::string_view b) {
    bool upperLess = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return UpperByte(x) < UpperByte(y); });
    if (upperLess) return true;
    if (!EqualIgnoringCase(a, b)) return false;
    return a < b;  // char_traits<char> compares bytes unsigned
}

std::optional<std::vector<std::string>> ReadFolderSorted(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), ListingLess);
    return names;
}

}  // namespace kit
