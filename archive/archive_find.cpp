/*
 * Lists the entries of one folder inside an archive that match a wildcard pattern.
 * ArchiveFindFirst splits the pattern into a folder part and a name part with SplitPattern,
 * upper-cases both, moves to that folder from the root, and then calls ArchiveFindNext for the
 * first hit. Each later call to ArchiveFindNext resumes at the record's position and walks ".",
 * "..", and then the folder's entries. It tests each one against the pattern with MatchWildcard
 * and fills the caller's FileInfo.
 */
#include "archive/archive_find.h"

#include <algorithm>
#include <cstring>

#include "archive/char_set.h"
#include "kit/system/file_time.h"

namespace {

bool IsPatternCut(char c) { return IsPathSeparator(c) || c == ':'; }

std::string UpperCased(std::string text, int charSet) {
    UpperCaseAscii(text.data(), charSet);
    return text;
}

void FillDotEntry(const char* name, kit::FileInfo* out) {
    *out = kit::FileInfo{};
    // The name buffer was just zeroed, so the copy ends with a terminator.
    std::strcpy(out->name, name);
    out->directoryFlag = 1;
}

void FillEntry(const ArchiveReaderState& state, const FileEntry& entry, kit::FileInfo* out) {
    *out = kit::FileInfo{};
    const std::string_view name = ArchiveWrittenName(state, entry);
    // The name is cut to leave the last byte of the zeroed buffer as the terminator.
    const size_t length = std::min(name.size(), sizeof out->name - 1);
    std::memcpy(out->name, name.data(), length);
    out->directoryFlag = entry.IsFolder() ? 1 : 0;
    out->sizeLow = entry.size;
    out->created = kit::FileTimeToDateData(entry.created);
    out->lastWritten = kit::FileTimeToDateData(entry.written);
}

}  // namespace

void SplitPattern(std::string_view path, int charSet, std::string* outName, std::string* outFolder) {
    size_t cut = std::string_view::npos;
    for (size_t at = 0; at < path.size();) {
        const bool lead = IsLeadByte(path.data() + at, charSet) && at + 1 < path.size();
        if (!lead && IsPatternCut(path[at])) cut = at;
        at += lead ? 2 : 1;
    }
    if (outName != nullptr) *outName = cut == std::string_view::npos ? path : path.substr(cut + 1);
    if (outFolder != nullptr) *outFolder = cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
}

int MatchWildcard(std::string_view pattern, std::string_view name, int charSet) {
    size_t p = 0;
    size_t n = 0;
    while (p < pattern.size() || n < name.size()) {
        if (p == pattern.size()) return -1;
        // A double-byte character in the pattern must equal the next two bytes of the name
        // exactly; "?" never stands for one.
        if (IsLeadByte(pattern.data() + p, charSet) && p + 1 < pattern.size()) {
            if (name.size() - n < 2 || name.compare(n, 2, pattern.substr(p, 2)) != 0) return -1;
            p += 2;
            n += 2;
        } else if (pattern[p] == '*') {
            while (p < pattern.size() && pattern[p] == '*') ++p;
            if (p == pattern.size()) return 0;
            // A star followed by more pattern needs at least one more byte of name. For example,
            // "*.DAT" against "X.DAT" finds '.' at 1, then matches "DAT" byte by byte.
            if (n == name.size()) return -1;
            const size_t found = name.find(pattern[p], n);
            if (found == std::string_view::npos) return -1;
            n = found + 1;
            ++p;
        } else if (n < name.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else {
            return -1;
        }
        // A pattern that goes on after the name has ended does not match, nor a name that goes on after
        // the pattern has ended.
        if ((p < pattern.size()) != (n < name.size())) return -1;
    }
    return 0;
}

std::unique_ptr<ArchiveFindRecord> ArchiveFindFirst(const ArchiveReaderState& state, const char* pattern,
                                                    kit::FileInfo* out) {
    std::string name;
    std::string folderPath;
    SplitPattern(pattern, state.charSet, &name, &folderPath);
    auto find = std::make_unique<ArchiveFindRecord>();
    find->state = &state;
    find->pattern = UpperCased(std::move(name), state.charSet);
    folderPath = UpperCased(std::move(folderPath), state.charSet);
    // An empty folder part leaves the search at the root. A folder that cannot be reached gives
    // null.
    if (!folderPath.empty() && ChangeArchiveDir(state, folderPath.c_str(), &find->folder, nullptr) != 0) {
        return nullptr;
    }
    // When nothing matches, no record is handed back.
    if (ArchiveFindNext(find.get(), out) != 0) return nullptr;
    return find;
}

int ArchiveFindNext(ArchiveFindRecord* find, kit::FileInfo* out) {
    const ArchiveReaderState& state = *find->state;
    const DirRecord folder = ArchiveFolder(state, find->folder);
    // The root lists only "."; every other folder lists "." and "..".
    const uint32_t dots = folder.parent == kNoParent ? 1 : 2;
    // Counted in 64 bits so that the dots plus the count cannot wrap.
    for (; find->position < uint64_t{dots} + folder.count; ++find->position) {
        const uint32_t position = find->position;
        if (position < dots) {
            const char* dotName = position == 0 ? "." : "..";
            if (MatchWildcard(find->pattern, dotName, state.charSet) != 0) continue;
            if (out != nullptr) FillDotEntry(dotName, out);
        } else {
            // Entries are indexed from the folder's first one, after the dots.
            const FileEntry entry = ArchiveFolderEntry(state, folder, position - dots);
            if (MatchWildcard(find->pattern, ArchiveUpperName(state, entry), state.charSet) != 0) continue;
            if (out != nullptr) FillEntry(state, entry, out);
        }
        // The position steps past the hit before returning, so the next call starts at the
        // following entry.
        ++find->position;
        return 0;
    }
    return -1;
}
