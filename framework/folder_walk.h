// The resource folder walk that loads the game's images and sounds: depth first through the file-operation
// table's folder search, in the order the search gives the entries. A subfolder is walked the moment it is
// met; a file is taken when the text after the last "." of its name equals one of the extensions exactly,
// case included (a name without a "." has no extension and is passed over).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ZUV {

// Subfolders deeper than this are not walked (a folder that links back to one above it ends here).
constexpr int kFolderWalkDepthLimit = 32;

// pattern: a folder path ending in "/*", e.g. "file/graph/*". take(name, path) is called for every file
// taken, with path = the pattern's folder part ("file/graph/") + the subfolders + name. A folder that
// cannot be searched gives nothing.
void WalkResourceFolder(const std::string& pattern, std::initializer_list<std::string_view> extensions,
                        const std::function<void(const std::string& name, const std::string& path)>& take);

// The text after the last "." of a file name; empty when it holds no ".".
std::string_view FileExtension(std::string_view name);

}  // namespace ZUV
