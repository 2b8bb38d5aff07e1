// Listing a folder inside an archive with a wildcard pattern: "*" stands for any run of bytes and "?" for
// any one byte, in the pattern's last component only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "archive/archive_reader.h"
#include "kit/system/file_call_table.h"

struct ArchiveFindRecord {
    const ArchiveReaderState* state = nullptr;
    std::string pattern;  // upper-cased
    uint32_t folder = kRootFolder;
    uint32_t position = 0;  // 0 ".", 1 ".." (not in the root), then the folder's entries
};

// Cuts path at its last '\\', '/' or ':' (outside double-byte characters): name after it, folder before it
// ("" when there is none). Either output may be null.
void SplitPattern(std::string_view path, int charSet, std::string* outName, std::string* outFolder);

// Matches an upper-cased name against an upper-cased pattern without going back: a run of '*' ends the
// match at the pattern's end, or else jumps to the first occurrence in the name of the byte after it. So
// "*" matches every name, "A*" does not match "A", and "*.PNG" does not match "A.B.PNG". Gives 0 on a match,
// -1 otherwise.
int MatchWildcard(std::string_view pattern, std::string_view name, int charSet);

// The first entry of the folder that pattern's folder part names (from the root), matching its last
// component; null when the folder does not exist or nothing matches.
std::unique_ptr<ArchiveFindRecord> ArchiveFindFirst(const ArchiveReaderState& state, const char* pattern,
                                                    kit::FileInfo* out);
// The next matching entry: 0, or -1 at the end of the folder. out may be null.
int ArchiveFindNext(ArchiveFindRecord* find, kit::FileInfo* out);
