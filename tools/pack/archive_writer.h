// Builds an archive image of a folder tree: header, data area, then the table block (names, file entries in
// folder-by-folder order, directory records), every byte scrambled by its offset last of all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_settings.h"
#include "archive/char_set.h"

// A file or folder to pack. Times are file times (100 ns units since 1601, UTC).
struct PackNode {
    std::string name;  // as written; the root's name is not stored
    bool isFolder = false;
    std::vector<uint8_t> data;        // a file's bytes
    std::vector<PackNode> children;   // a folder's entries, in any order
    uint64_t created = 0;
    uint64_t accessed = 0;
    uint64_t written = 0;
};

struct PackOptions {
    std::optional<std::string> keyString = kArchiveKeyString;  // none: the default key
    bool fallbackKey = false;  // scramble with the fallback key instead
    uint16_t version = 4;      // 0 to 4; packing needs 2 or later
    uint32_t codePage = kCodePageUtf8;  // version 4 only
    bool storeOnly = false;
};

// The scrambled image of the root folder's contents. Each folder's entries are sorted in listing order;
// each file is packed when that makes it smaller. Nothing (and a reason in error) when a name is empty,
// "." or "..", longer than 1023 bytes, holds '/', '\\' or NUL, ends in a lone lead byte of the code page's
// character set, or equals another name of its folder but for the case of a-z among files or among
// folders; or when the image would reach 4 GiB.
std::optional<std::vector<uint8_t>> BuildArchiveImage(const PackNode& root, const PackOptions& options,
                                                      std::string* error);
