// The reader of one archive: opening it (from a file or from an image in memory), checking its tables, and
// finding paths inside it. Inner paths are taken from the archive's root; '\\' and '/' both separate; names
// are matched without regard to the case of a-z, through the index built at opening (name_index.h).
//
// An archive may be damaged or made to harm: opening checks every table against the block that holds it,
// the tree of folders against cycles and every name against the longest a look-up can match, so later
// lookups and listings stay inside the block and always end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_key.h"
#include "archive/archive_source.h"
#include "archive/name_index.h"
#include "archive/name_key.h"

// Largest table block and largest unpacked file accepted, far above anything the game holds.
inline constexpr uint64_t kMaxTableBlockSize = 256ull << 20;
inline constexpr uint64_t kMaxUnpackedSize = 256ull << 20;

struct ArchiveReaderState {
    ArchiveHeader header;
    int charSet = 0;                        // of the names (from the code page)
    std::unique_ptr<ArchiveSource> source;  // null while closed
    std::vector<uint8_t> tableBlock;        // unscrambled
    ArchiveKey key{};
    ArchiveNameIndex nameIndex;             // of every folder reached from the root

    bool IsOpen() const { return source != nullptr; }
};

// Why an archive was refused.
enum class ArchiveRefusal {
    kUnreadable,     // any reason but the next
    kTableTooLarge,  // its header gives a table block larger than kMaxTableBlockSize
};

// Give 0, or -1 (the state left closed) when the archive cannot be opened, does not read right with the
// key of keyString nor with the fallback key, has a version above 4, a table block larger than
// kMaxTableBlockSize, tables that do not hold together or a name longer than kMaxNameLength; refusal, when
// not null, then receives why. A state that is open already fails too.
int ArchiveOpenFile(ArchiveReaderState* state, const char* path, const char* keyString,
                    ArchiveRefusal* refusal = nullptr);
int ArchiveOpenMemory(ArchiveReaderState* state, const uint8_t* image, size_t size, const char* keyString,
                      ArchiveRefusal* refusal = nullptr);
// Closes the archive and clears the state; a closed state is left alone. Gives 0.
int ArchiveClose(ArchiveReaderState* state);

// A folder is named by the offset of its directory record in the directory table.
inline constexpr uint32_t kRootFolder = 0;

DirRecord ArchiveFolder(const ArchiveReaderState& state, uint32_t folder);
// The i-th entry of a folder (i below its count).
FileEntry ArchiveFolderEntry(const ArchiveReaderState& state, const DirRecord& folder, uint32_t i);
// The upper-cased name of an entry and the name as written, each up to its first NUL.
std::string_view ArchiveUpperName(const ArchiveReaderState& state, const FileEntry& entry);
std::string_view ArchiveWrittenName(const ArchiveReaderState& state, const FileEntry& entry);

// Walks path from *folder: "." stays, "\\" or "/" goes to the root, ".." to the parent (failing at the root);
// otherwise component by component, an empty one (a leading separator, or two in a row) going to the root.
// Succeeds at the terminator or at a final separator. *folder ends at the last folder reached (on failure
// too); outKey, when given, receives the key of the last component, or of the one that failed;
// failedAtLast, when given, tells whether the failing component was the last one (at most one final
// separator after it). Gives 0 or -1.
int ChangeArchiveDir(const ArchiveReaderState& state, const char* path, uint32_t* folder, ArchiveSearchKey* outKey,
                     bool* failedAtLast = nullptr);

// The file (never a folder) that path names, looked up from the root.
std::optional<FileEntry> FindFileEntry(const ArchiveReaderState& state, const char* path);
