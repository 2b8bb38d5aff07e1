// Full paths as the archive file system compares them: absolute, upper-cased (a to z), "." and ".."
// resolved by the text alone, folders joined with '/'; and the same paths in the case they were written.
// '\\' and '/' both separate; a double-byte character is one unit, so its second byte is never taken for a
// separator nor upper-cased.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Longest full path handled; longer ones fail rather than being cut (a cut path could name another file).
inline constexpr size_t kMaxFullPath = 4096;

enum class PathCase {
    kUpper,      // the form paths are compared in
    kAsWritten,  // the same components in the case they were given, the form files are opened by
};

// The full form of path (of currentDir itself when path is null): a path starting with a separator is taken
// from the root, any other from currentDir. ".." at the root stays at the root. Empty components are
// skipped. Nothing when the result (or currentDir) is longer than kMaxFullPath. Both cases give the same
// components at the same places.
std::optional<std::string> MakeFullPath(std::string_view currentDir, const char* path, int charSet,
                                        PathCase pathCase = PathCase::kUpper);
