#include "archive/name_index.h"

#include <algorithm>
#include <cstring>

#include "archive/archive_reader.h"

namespace {

// A name key as a name entry holds it: units, parity, then units x 4 upper-cased bytes padded with NUL.
struct KeyView {
    uint16_t units;
    uint16_t parity;
    const void* upper;
};

KeyView StoredKey(const ArchiveReaderState& state, uint32_t nameOffset) {
    const uint8_t* entry = state.tableBlock.data() + nameOffset;
    return KeyView{LoadU16(entry), LoadU16(entry + 2), entry + kNameEntryHeadSize};
}

KeyView SearchedKey(const ArchiveSearchKey& key) { return KeyView{key.units, key.parity, key.name.data()}; }

// Negative, 0 or positive as a orders before, with or after b; 0 exactly when a walk would take one for the
// other.
int CompareKeys(const KeyView& a, const KeyView& b) {
    if (a.units != b.units) return a.units < b.units ? -1 : 1;
    if (a.parity != b.parity) return a.parity < b.parity ? -1 : 1;
    return std::memcmp(a.upper, b.upper, size_t{a.units} * 4);
}

// The order of the index, but for the name key: folder, then files before folders.
bool GroupLess(const IndexedEntry& entry, uint32_t folder, bool isFolder) {
    return entry.folder != folder ? entry.folder < folder : entry.isFolder < isFolder;
}

}  // namespace

ArchiveNameIndex BuildNameIndex(const ArchiveReaderState& state, const std::vector<uint32_t>& folders) {
    ArchiveNameIndex index;
    for (const uint32_t folder : folders) {
        const DirRecord record = ArchiveFolder(state, folder);
        for (uint32_t i = 0; i < record.count; ++i) {
            const FileEntry entry = ArchiveFolderEntry(state, record, i);
            index.push_back(IndexedEntry{folder, i, entry.nameOffset, entry.IsFolder()});
        }
    }
    std::sort(index.begin(), index.end(), [&state](const IndexedEntry& a, const IndexedEntry& b) {
        if (a.folder != b.folder || a.isFolder != b.isFolder) return GroupLess(a, b.folder, b.isFolder);
        // Entries that share a name entry share its key: only their places tell them apart.
        if (a.nameOffset != b.nameOffset) {
            const int order = CompareKeys(StoredKey(state, a.nameOffset), StoredKey(state, b.nameOffset));
            if (order != 0) return order < 0;
        }
        return a.position < b.position;
    });
    return index;
}

std::optional<uint32_t> FindIndexedEntry(const ArchiveReaderState& state, uint32_t folder,
                                         const ArchiveSearchKey& key, bool wantFolder) {
    const KeyView searched = SearchedKey(key);
    const ArchiveNameIndex& index = state.nameIndex;
    const auto found = std::partition_point(index.begin(), index.end(), [&](const IndexedEntry& entry) {
        if (entry.folder != folder || entry.isFolder != wantFolder) return GroupLess(entry, folder, wantFolder);
        return CompareKeys(StoredKey(state, entry.nameOffset), searched) < 0;
    });
    if (found == index.end() || found->folder != folder || found->isFolder != wantFolder ||
        CompareKeys(StoredKey(state, found->nameOffset), searched) != 0) {
        return std::nullopt;
    }
    return found->position;
}
