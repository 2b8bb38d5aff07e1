// The resource folder walk: how the image map, the sound control and the replay list find their files.
// It searches through the file-operation table, so a folder packed into an archive is walked as well.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ZUV {

// Receives each file taken: its bare name and its path (the pattern's folder part, then the name).
using FolderWalkVisitor = std::function<void(const std::string& name, const std::string& path)>;

// Walks pattern, a folder path ending in "/*", depth first in the order the folder search gives the
// entries: "." and ".." are passed over, a subfolder is walked (pattern folder part + its name + "/*")
// where the search meets it, and a file is taken when the text after the last "." of its name equals one
// of extensions exactly, case included (a name without "." is never taken). Every file taken is handed
// on, duplicate names too; which one counts is the visitor's choice. A pattern that finds nothing takes
// nothing.
void WalkResourceFolder(const std::string& pattern, const std::vector<std::string>& extensions,
                        const FolderWalkVisitor& take);

}  // namespace ZUV
