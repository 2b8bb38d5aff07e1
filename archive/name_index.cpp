#include "archive/name_index.h"

#include <algorithm>
#include <cstring>

#include "archive/archive_reader.h"

namespace {

// A name key as a name entry holds it: units, parity, then units x 4 upper-cased bytes padded with NUL.
struct KeyView {
    uint16_t units;
    uint16_t parity;
    const uint8_t* upper;
};

KeyView StoredKey(const ArchiveReaderState& state, uint32_t nameOffset) {
    const uint8_t* entry = state.tableBlock.data() + nameOffset;
    return KeyView{LoadU16(entry), LoadU16(entry + 2), entry + kNameEntryHeadSize};
}

KeyView SearchedKey(const ArchiveSearchKey& key) {
    return KeyView{key.units, key.parity, reinterpret_cast<const uint8_t*>(key.name.data())};
}

// Negative, 0 or positive as a orders before, with or after b: by the padded bytes (a shorter run before a
// longer one it begins), then by parity. 0 exactly when a walk would take one for the other. For names
// without double-byte characters this is the packer's listing order.
int CompareKeys(const KeyView& a, const KeyView& b) {
    const int order = std::memcmp(a.upper, b.upper, size_t{std::min(a.units, b.units)} * 4);
    if (order != 0) return order;
    if (a.units != b.units) return a.units < b.units ? -1 : 1;
    return a.parity == b.parity ? 0 : a.parity < b.parity ? -1 : 1;
}

// Entries of one folder in the index's order: name key, files before folders, place.
struct FolderOrder {
    const ArchiveReaderState& state;

    bool operator()(const IndexedEntry& a, const IndexedEntry& b) const {
        // Entries that share a name entry share its key.
        if (a.nameOffset != b.nameOffset) {
            const int order = CompareKeys(StoredKey(state, a.nameOffset), StoredKey(state, b.nameOffset));
            if (order != 0) return order < 0;
        }
        return a.isFolder != b.isFolder ? b.isFolder : a.position < b.position;
    }
};

}  // namespace

ArchiveNameIndex BuildNameIndex(const ArchiveReaderState& state, std::vector<uint32_t> folders) {
    std::sort(folders.begin(), folders.end());
    size_t entries = 0;
    for (const uint32_t folder : folders) entries += ArchiveFolder(state, folder).count;
    ArchiveNameIndex index;
    index.reserve(entries);
    for (const uint32_t folder : folders) {
        const DirRecord record = ArchiveFolder(state, folder);
        const size_t start = index.size();
        for (uint32_t i = 0; i < record.count; ++i) {
            const FileEntry entry = ArchiveFolderEntry(state, record, i);
            index.push_back(IndexedEntry{folder, i, entry.nameOffset, entry.IsFolder()});
        }
        const auto begin = index.begin() + static_cast<std::ptrdiff_t>(start);
        if (!std::is_sorted(begin, index.end(), FolderOrder{state})) std::sort(begin, index.end(), FolderOrder{state});
    }
    return index;
}

std::optional<uint32_t> FindIndexedEntry(const ArchiveReaderState& state, uint32_t folder,
                                         const ArchiveSearchKey& key, bool wantFolder) {
    const KeyView searched = SearchedKey(key);
    // Below the entry sought: an earlier folder, a smaller key, or a file where a folder is sought.
    auto compare = [&](const IndexedEntry& entry) {
        if (entry.folder != folder) return entry.folder < folder ? -1 : 1;
        const int order = CompareKeys(StoredKey(state, entry.nameOffset), searched);
        if (order != 0) return order;
        return entry.isFolder == wantFolder ? 0 : wantFolder ? -1 : 1;
    };
    const ArchiveNameIndex& index = state.nameIndex;
    const auto found = std::partition_point(index.begin(), index.end(),
                                            [&](const IndexedEntry& entry) { return compare(entry) < 0; });
    if (found == index.end() || compare(*found) != 0) return std::nullopt;
    return found->position;
}
