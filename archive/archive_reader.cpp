/*
 * Opens an archive from a file or memory source, checks its tables and answers path look-ups
 * inside it. OpenSource runs ReadArchive, which reads the header with the derived or the fallback
 * key, bounds-checks the table block and reads it whole. CheckTables then walks the folder tree
 * from the root, and the folders it reaches feed BuildNameIndex. Later calls read only the table
 * block and rely on those checks having passed. FindFileEntry walks to the last folder with
 * ChangeArchiveDir and looks the final name up through the index.
 */
#include "archive/archive_reader.h"

#include <cstring>
#include <new>
#include <unordered_set>

#include "archive/char_set.h"

namespace {

// Written so nothing can overflow: offset is checked first, then length against the room left.
// Example: offset 10, length 5 and limit 12 give 5 > 2, so false.
bool Fits(uint64_t offset, uint64_t length, uint64_t limit) { return offset <= limit && length <= limit - offset; }

const uint8_t* NameEntry(const ArchiveReaderState& state, const FileEntry& entry) {
    // Callers rely on CheckNameEntry having accepted this entry's name offset at opening.
    return state.tableBlock.data() + entry.nameOffset;
}

uint16_t NameUnitsOf(const ArchiveReaderState& state, const FileEntry& entry) {
    return LoadU16(NameEntry(state, entry));
}

// A name entry is a head holding the unit count, then the upper-cased name in units*4 bytes, then
// the written name in as many. Example: 3 units put field 1 at head + 12. strnlen keeps each name
// inside its field even without a NUL.
std::string_view NameField(const ArchiveReaderState& state, const FileEntry& entry, size_t field) {
    const size_t bytes = size_t{NameUnitsOf(state, entry)} * 4;
    const auto* start = reinterpret_cast<const char*>(NameEntry(state, entry) + kNameEntryHeadSize + field * bytes);
    return std::string_view(start, strnlen(start, bytes));
}

// A name the listing may hand to a walker: not empty, no separator, not "." or "..".
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

// A name entry lies inside the block, is no longer than a look-up can match and has a plain written name.
bool CheckNameEntry(const ArchiveReaderState& state, const FileEntry& entry) {
    const uint64_t blockSize = state.tableBlock.size();
    if (!Fits(entry.nameOffset, kNameEntryHeadSize, blockSize)) return false;
    const uint64_t units = NameUnitsOf(state, entry);
    // Both fields, units * 8 bytes, must fit after the head. Only the written name must be plain,
    // because the listing hands it out.
    if (units > kMaxNameUnits || !Fits(uint64_t{entry.nameOffset} + kNameEntryHeadSize, units * 8, blockSize)) {
        return false;
    }
    return IsPlainName(NameField(state, entry, 1));
}

// The tables hold together: every folder reachable from the root has its record and its run of entries
// inside the block, every entry's name entry is sound, every sub-folder's record names its folder as parent
// and is reached once. The runs together hold no more entries than the table has room for, and entries
// that share a name entry have it checked once, so checking costs no more than the block's size. The
// folders reached are left in folders.
bool CheckTables(const ArchiveReaderState& state, std::vector<uint32_t>* folders) {
    const ArchiveHeader& header = state.header;
    const uint64_t blockSize = state.tableBlock.size();
    const uint64_t stride = FileEntrySize(header.version);
    // This is the most entries the table can hold. ReadArchive has already checked
    // fileEntryTableOffset against the block size, so the subtraction cannot wrap.
    uint64_t entriesLeft = (blockSize - header.fileEntryTableOffset) / stride;
    auto recordFits = [&](uint32_t record) {
        return Fits(uint64_t{header.dirTableOffset} + record, kDirRecordSize, blockSize);
    };
    // ReadArchive checked that the root record fits. The root must have no parent, so a walk
    // upward ends there.
    if (ArchiveFolder(state, kRootFolder).parent != kNoParent) return false;

    // The root is in seen from the start, so an entry pointing back at it fails like any second
    // visit, which rules out cycles.
    std::unordered_set<uint32_t> seen{kRootFolder};
    std::unordered_set<uint32_t> checkedNames;
    std::vector<uint32_t>& queue = *folders;
    queue = {kRootFolder};
    for (size_t next = 0; next < queue.size(); ++next) {
        const uint32_t folder = queue[next];
        const DirRecord record = ArchiveFolder(state, folder);
        // Spending from entriesLeft caps the entries over all folders at the table's room,
        // whatever the counts claim.
        if (record.count > entriesLeft) return false;
        entriesLeft -= record.count;
        if (!Fits(uint64_t{header.fileEntryTableOffset} + record.firstEntry, record.count * stride, blockSize)) {
            return false;
        }
        for (uint32_t i = 0; i < record.count; ++i) {
            const FileEntry entry = ArchiveFolderEntry(state, record, i);
            // A name shared by many entries is checked only the first time it is seen.
            if (checkedNames.insert(entry.nameOffset).second && !CheckNameEntry(state, entry)) return false;
            if (!entry.IsFolder()) continue;
            // A sub-folder's record must fit before it is read, and it is queued only the first
            // time it is seen.
            if (!recordFits(entry.dataOffset) || !seen.insert(entry.dataOffset).second) return false;
            if (ArchiveFolder(state, entry.dataOffset).parent != folder) return false;
            queue.push_back(entry.dataOffset);
        }
    }
    return true;
}

// Reads and checks everything but the source itself; false leaves the state to be cleared, and *refusal
// set when the reason is other than kUnreadable.
bool ReadArchive(ArchiveReaderState* state, const char* keyString, ArchiveRefusal* refusal) {
    ArchiveSource& source = *state->source;
    const uint64_t fileSize = source.Size();
    // Sized for the largest version, since the version is not known until the prefix is read.
    uint8_t head[HeaderSize(kMaxArchiveVersion)];
    state->key = DeriveArchiveKey(keyString);
    if (!ReadUnscrambled(source, 0, head, kHeaderPrefixSize, state->key)) return false;
    // When the prefix lacks the magic under the derived key, it is read again with the fallback
    // key. The key that worked stays in the state for every later read.
    if (LoadU16(head) != kArchiveMagic) {
        state->key = FallbackArchiveKey();
        if (!ReadUnscrambled(source, 0, head, kHeaderPrefixSize, state->key) || LoadU16(head) != kArchiveMagic) {
            return false;
        }
    }
    const uint16_t version = LoadU16(head + 2);
    // Checked before HeaderSize(version) is used, so the rest of the header always fits in head.
    if (version > kMaxArchiveVersion) return false;
    const size_t headerSize = HeaderSize(version);
    if (!ReadUnscrambled(source, kHeaderPrefixSize, head + kHeaderPrefixSize, headerSize - kHeaderPrefixSize,
                         state->key)) {
        return false;
    }
    const ArchiveHeader header = LoadArchiveHeader(head);
    state->header = header;
    // Archives before kFirstVersionWithCodePage carry no code page and use char set 0.
    state->charSet = version >= kFirstVersionWithCodePage ? CharSetForCodePage(header.codePage) : 0;

    const uint64_t blockSize = header.tableBlockSize;
    // This is the one refusal with its own reason. It is checked before anything is allocated, so
    // a header cannot make the reader reserve more than kMaxTableBlockSize.
    if (blockSize > kMaxTableBlockSize) {
        *refusal = ArchiveRefusal::kTableTooLarge;
        return false;
    }
    if (!Fits(header.tableBlockOffset, blockSize, fileSize)) return false;
    // The root record at dirTableOffset must fit, because CheckTables reads it before any other
    // check.
    if (header.fileEntryTableOffset > blockSize || !Fits(header.dirTableOffset, kDirRecordSize, blockSize)) {
        return false;
    }
    if (header.dataStart > fileSize) return false;
    // An allocation failure refuses the archive instead of throwing out of the open.
    try {
        state->tableBlock.resize(blockSize);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!ReadUnscrambled(source, header.tableBlockOffset, state->tableBlock.data(), blockSize, state->key)) {
        return false;
    }
    std::vector<uint32_t> folders;
    if (!CheckTables(*state, &folders)) return false;
    try {
        // The folder list from CheckTables is handed on, so the index covers exactly the folders
        // reachable from the root.
        state->nameIndex = BuildNameIndex(*state, std::move(folders));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Opens state on source; null refuses at once.
int OpenSource(ArchiveReaderState* state, std::unique_ptr<ArchiveSource> source, const char* keyString,
               ArchiveRefusal* refusal) {
    // Stays kUnreadable unless ReadArchive sets another reason.
    ArchiveRefusal why = ArchiveRefusal::kUnreadable;
    // A null source (null path or image, or a state already open) leaves the state untouched, so
    // an open state stays open.
    if (source != nullptr) {
        state->source = std::move(source);
        if (ReadArchive(state, keyString, &why)) return 0;
        // A failed read clears the state through ArchiveClose, which releases the source.
        ArchiveClose(state);
    }
    if (refusal != nullptr) *refusal = why;
    return -1;
}

std::optional<FileEntry> FindInFolder(const ArchiveReaderState& state, uint32_t folder, const ArchiveSearchKey& key,
                                      bool wantFolder) {
    // wantFolder tells the index whether a folder or a file is sought. The position found indexes
    // the folder's run of entries.
    const std::optional<uint32_t> position = FindIndexedEntry(state, folder, key, wantFolder);
    if (!position) return std::nullopt;
    return ArchiveFolderEntry(state, ArchiveFolder(state, folder), *position);
}

// The sub-folder of folder whose name matches key, when there is one.
std::optional<uint32_t> EnterSubDir(const ArchiveReaderState& state, uint32_t folder, const ArchiveSearchKey& key) {
    const std::optional<FileEntry> entry = FindInFolder(state, folder, key, true);
    if (!entry) return std::nullopt;
    // A folder entry's dataOffset holds its folder's record offset, as CheckTables verified.
    return entry->dataOffset;
}

bool HasSeparator(const char* path, int charSet) {
    // Steps by CharLength, so a double-byte character's second byte is never taken for a
    // separator.
    for (const char* p = path; *p != '\0'; p += CharLength(p, charSet)) {
        if (IsPathSeparator(*p)) return true;
    }
    return false;
}

}  // namespace

int ArchiveOpenFile(ArchiveReaderState* state, const char* path, const char* keyString, ArchiveRefusal* refusal) {
    const bool usable = !state->IsOpen() && path != nullptr;
    return OpenSource(state, usable ? OpenArchiveFileSource(path) : nullptr, keyString, refusal);
}

int ArchiveOpenMemory(ArchiveReaderState* state, const uint8_t* image, size_t size, const char* keyString,
                      ArchiveRefusal* refusal) {
    const bool usable = !state->IsOpen() && image != nullptr;
    return OpenSource(state, usable ? MakeArchiveMemorySource(image, size) : nullptr, keyString, refusal);
}

// Assigning a fresh state releases the source, the table block and the index.
int ArchiveClose(ArchiveReaderState* state) {
    *state = ArchiveReaderState{};
    return 0;
}

DirRecord ArchiveFolder(const ArchiveReaderState& state, uint32_t folder) {
    // folder is a byte offset into the directory table, not an index; kRootFolder 0 is the first
    // record.
    return LoadDirRecord(state.tableBlock.data() + state.header.dirTableOffset + folder);
}

FileEntry ArchiveFolderEntry(const ArchiveReaderState& state, const DirRecord& folder, uint32_t i) {
    const uint16_t version = state.header.version;
    // firstEntry is a byte offset into the entry table, and entries lie FileEntrySize(version)
    // bytes apart.
    const uint64_t offset = uint64_t{state.header.fileEntryTableOffset} + folder.firstEntry +
                            uint64_t{i} * FileEntrySize(version);
    return LoadFileEntry(state.tableBlock.data() + offset, version);
}

std::string_view ArchiveUpperName(const ArchiveReaderState& state, const FileEntry& entry) {
    return NameField(state, entry, 0);
}

std::string_view ArchiveWrittenName(const ArchiveReaderState& state, const FileEntry& entry) {
    return NameField(state, entry, 1);
}

int ChangeArchiveDir(const ArchiveReaderState& state, const char* path, uint32_t* folder, ArchiveSearchKey* outKey,
                     bool* failedAtLast) {
    const std::string_view whole(path);
    // The special whole paths are handled before the walk; "." changes nothing.
    if (whole == ".") return 0;
    if (whole == "\\" || whole == "/") {
        *folder = kRootFolder;
        return 0;
    }
    if (whole == "..") {
        const uint32_t parent = ArchiveFolder(state, *folder).parent;
        if (parent == kNoParent) return -1;
        *folder = parent;
        return 0;
    }
    ArchiveSearchKey key;
    for (const char* p = path;;) {
        size_t length = 0;
        const bool keyed = MakeNameKey(p, state.charSet, &key, &length);
        const char* end = p + length;
        // Example: in "a/b/", after "b" end points at '/' followed by the terminator, so "b" is
        // the last component.
        const bool last = *end == '\0' || (IsPathSeparator(*end) && end[1] == '\0');
        // An empty component before a separator (a leading one, or two in a row) goes back to the
        // root.
        if (keyed && length == 0 && IsPathSeparator(*end)) {
            *folder = kRootFolder;
        } else if (const std::optional<uint32_t> sub = keyed ? EnterSubDir(state, *folder, key) : std::nullopt) {
            *folder = *sub;
        } else {
            // On failure *folder stays at the last folder entered, which FindFileEntry then
            // searches.
            if (outKey != nullptr) *outKey = key;
            if (failedAtLast != nullptr) *failedAtLast = last;
            return -1;
        }
        if (last) break;
        // Moves past the separator at end.
        p = end + 1;
    }
    if (outKey != nullptr) *outKey = key;
    return 0;
}

std::optional<FileEntry> FindFileEntry(const ArchiveReaderState& state, const char* path) {
    uint32_t folder = kRootFolder;
    ArchiveSearchKey key;
    if (HasSeparator(path, state.charSet)) {
        bool failedAtLast = false;
        // Success means the path named a folder, and a failure before the last component means a
        // folder on the way is missing; either gives no file. Example: "a/b/c.txt" enters a and b,
        // then fails at c.txt as the last component, leaving folder at b with c.txt's key.
        if (ChangeArchiveDir(state, path, &folder, &key, &failedAtLast) == 0 || !failedAtLast) return std::nullopt;
    } else {
        size_t length = 0;
        // A name with no separator is looked up in the root.
        if (!MakeNameKey(path, state.charSet, &key, &length)) return std::nullopt;
    }
    // Asks for a non-folder, so a folder of that name is never returned.
    return FindInFolder(state, folder, key, false);
}
