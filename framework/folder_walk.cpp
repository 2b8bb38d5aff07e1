/*
 * Walks a folder pattern depth first through the kit's folder search and hands each file whose
 * extension is listed to the visitor, with its path; subfolders are entered as they are met.
 */
#include "framework/folder_walk.h"

#include <algorithm>
#include <cstring>

#include "kit/system/file_call_table.h"

namespace ZUV {
namespace {

void Walk(const std::string& pattern, std::initializer_list<std::string_view> extensions,
          const std::function<void(const std::string&, const std::string&)>& take, int depth) {
    kit::FileInfo info;
    const kit::FindHandle find = kit::FileFindFirst(pattern.c_str(), &info);
    // A pattern the search cannot open gives nothing and leaves no handle to close.
    if (find == -1) return;
    const std::string folder = pattern.substr(0, pattern.rfind('/') + 1);
    do {
        // strnlen stops at the array's end, so a name that fills the array without a terminator is
        // still read only within it.
        const std::string name(info.name, strnlen(info.name, sizeof info.name));
        if (info.directoryFlag == 1) {
            if (name != "." && name != ".." && depth < kFolderWalkDepthLimit) {
                // The top call is depth 0, so subfolders down to 32 levels below the pattern are
                // searched.
                Walk(folder + name + "/*", extensions, take, depth + 1);
            }
        } else if (std::find(extensions.begin(), extensions.end(), FileExtension(name)) != extensions.end()) {
            take(name, folder + name);
        }
    } while (kit::FileFindNext(find, &info) != -1);
    kit::FileFindClose(find);
}

}  // namespace

void WalkResourceFolder(const std::string& pattern, std::initializer_list<std::string_view> extensions,
                        const std::function<void(const std::string& name, const std::string& path)>& take) {
    Walk(pattern, extensions, take, 0);
}

std::string_view FileExtension(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return {};
    return name.substr(dot + 1);
}

}  // namespace ZUV
