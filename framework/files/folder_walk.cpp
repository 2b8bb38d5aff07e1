#include "framework/files/folder_walk.h"

#include <algorithm>
#include <cstring>

#include "kit/system/file_call_table.h"

namespace ZUV {
namespace {

bool HasExtension(const std::string& name, const std::vector<std::string>& extensions) {
    // The extension is the text after the last dot, compared exactly: "a.PNG" does not match
    // "png", and a name without a dot matches nothing.
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot + 1);
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

}  // namespace

void WalkResourceFolder(const std::string& pattern, const std::vector<std::string>& extensions,
                        const FolderWalkVisitor& take) {
    const std::string folder = pattern.substr(0, pattern.rfind('/') + 1);  // "" when it has no '/'
    kit::FileInfo info;
    kit::FindHandle handle = kit::FileFindFirst(pattern.c_str(), &info);
    if (handle == -1) return;
    do {
        std::string name(info.name, strnlen(info.name, sizeof(info.name)));
        if (info.directoryFlag == 1) {
            if (name != "." && name != "..") WalkResourceFolder(folder + name + "/*", extensions, take);
        } else if (HasExtension(name, extensions)) {
            take(name, folder + name);
        }
    } while (kit::FileFindNext(handle, &info) != -1);
    kit::FileFindClose(handle);
}

}  // namespace ZUV
