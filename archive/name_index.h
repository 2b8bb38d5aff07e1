// Finding an entry of an archive folder by its name key without walking the folder. When an archive opens,
// every entry of every folder reached from the root is put in one list ordered by folder, name key, kind
// (files first) and place in its folder; a look-up is then one binary search, so opening every file of a
// folder of n entries costs n log n, not n squared. A folder in the packer's listing order is in that order
// already (but for a file and a folder of one name) and is only checked, in linear time; any other is sorted.
//
// The rule is that of a walk through the folder in table order: the first entry of the kind asked for
// whose name entry holds the key's units, parity and upper-cased bytes exactly. So of two entries that
// differ only in the case of their written names, or that share one name, the earlier one is found.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "archive/name_key.h"

struct ArchiveReaderState;

struct IndexedEntry {
    uint32_t folder = 0;      // its folder's directory record
    uint32_t position = 0;    // its place in that folder
    uint32_t nameOffset = 0;  // of its name entry
    bool isFolder = false;
};
using ArchiveNameIndex = std::vector<IndexedEntry>;

// The index of the given folders, each named once, whose records, entries and name entries the opening has
// checked. 16 bytes an entry; may throw std::bad_alloc.
ArchiveNameIndex BuildNameIndex(const ArchiveReaderState& state, std::vector<uint32_t> folders);

// The place in folder of the first entry of the kind asked for whose name matches key, by the index of the
// open archive state; nothing when none does.
std::optional<uint32_t> FindIndexedEntry(const ArchiveReaderState& state, uint32_t folder,
                                         const ArchiveSearchKey& key, bool wantFolder);
