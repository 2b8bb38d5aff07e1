// The folder search of the real file system. A pattern is a folder path and a last component that may
// hold "*" (any run of bytes) and "?" (any one byte), matched without regard to the case of a-z; "*" also
// matches names that start with a dot. The folder part is taken literally, wildcards and all.
//
// A search lists ".", ".." (as folders; not in the root) and then the folder's names in listing order
// (upper-cased bytes, then plain bytes), so the first file found is the same on every machine. Only
// regular files and folders are reported; a link is reported as what it points to. A pattern longer than
// kMaxFindPattern bytes, or a folder that the pattern reaches a second time through links, finds nothing,
// so a walk down linked folders always ends.
#pragma once

#include <cstddef>

#include "kit/system/file_call_table.h"

namespace kit {

constexpr size_t kMaxFindPattern = 1024;

// The first entry (copied into out when out is not null) and a find handle; -1 when nothing matches, the
// folder cannot be read or the pattern is refused (out is then left as it was).
FindHandle RawFindFirst(const char* pattern, FileInfo* out);
// The next entry: 0, or -1 when there is none (or a bad handle). A null out still moves on.
int RawFindNext(FindHandle handle, FileInfo* out);
// 0, -1 for a bad handle.
int RawFindClose(FindHandle handle);

}  // namespace kit
