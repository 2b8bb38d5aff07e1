/*
 * Lays out an archive image from a PackNode tree. Build visits folders breadth first, sorting and
 * checking each folder's children and appending their entries next to one another, their names to
 * names_ and file bytes, packed when smaller, to data_; each queued folder gets its directory
 * record in the same order. Finish places the data area after the header and the table block of
 * names, entries and records at the next 4-byte boundary, writes them all and scrambles the image
 * with the key. BuildArchiveImage checks the version, picks the character set and runs the two in
 * that order.
 */
#include "tools/pack/archive_writer.h"

#include <algorithm>
#include <limits>
#include <set>
#include <span>
#include <utility>

#include "archive/archive_format.h"
#include "archive/archive_key.h"
#include "archive/name_key.h"
#include "kit/system/folder_listing.h"
#include "tools/pack/archive_compressor.h"

namespace {

// Offsets are in bytes: ownEntry into the entry table, parentRecord into the record table,
// kNoParent for the root.
struct FolderToWrite {
    const PackNode* node;
    uint32_t ownEntry;
    uint32_t parentRecord;
};

// Rounds up to a multiple of four, e.g. 13 to 16.
size_t AlignTo4(size_t value) { return (value + 3) & ~size_t{3}; }

bool CheckName(const std::string& name, int charSet, std::string* error) {
    auto fail = [&](const char* why) {
        *error = "cannot pack \"" + name + "\": " + why;
        return false;
    };
    if (name.empty() || name == "." || name == "..") return fail("not a name an archive can hold");
    if (name.size() > kMaxNameLength) return fail("name longer than 1023 bytes");
    // The reader refuses separator bytes anywhere in a name, even as the second byte of a double-byte
    // character: a listing must never hand out a name that reads as a path.
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return fail("name holds a separator or NUL");
    // A lead byte as the last byte would pair with the separator or terminator that follows the name.
    size_t last = 0;
    // Steps by whole characters, so last ends at the start of the final one; only a one-byte final
    // character can be a lone lead byte.
    for (size_t at = 0; at < name.size(); at += CharLength(name.c_str() + at, charSet)) last = at;
    if (last == name.size() - 1 && IsLeadByte(name.c_str() + last, charSet)) return fail("name ends in a lead byte");
    return true;
}

class ImageBuilder {
public:
    ImageBuilder(const PackOptions& options, int charSet)
        : options_(options), charSet_(charSet), stride_(FileEntrySize(options.version)) {}

    bool Build(const PackNode& root, std::string* error) {
        // The root's empty name takes name offset 0, and its entry takes entry offset 0.
        AddName("");
        entries_.push_back(FolderEntry(root, 0, 0));
        std::vector<FolderToWrite> folders{{&root, 0, kNoParent}};
        // folders grows inside the loop, giving breadth-first order, and records_ is filled in the
        // same order, so folder f owns record f.
        for (size_t f = 0; f < folders.size(); ++f) {
            const FolderToWrite folder = folders[f];
            std::vector<const PackNode*> children;
            for (const PackNode& child : folder.node->children) children.push_back(&child);
            std::sort(children.begin(), children.end(),
                      [](const PackNode* a, const PackNode* b) { return kit::ListingLess(a->name, b->name); });
            if (!CheckNames(children, error)) return false;

            const uint32_t record = static_cast<uint32_t>(f * kDirRecordSize);
            const uint32_t first = static_cast<uint32_t>(entries_.size() * stride_);
            // The children's entries follow one another from first; an empty folder stores 0
            // there.
            records_.push_back(DirRecord{folder.ownEntry, folder.parentRecord, static_cast<uint32_t>(children.size()),
                                         children.empty() ? 0 : first});
            for (const PackNode* child : children) {
                const uint32_t entryOffset = static_cast<uint32_t>(entries_.size() * stride_);
                const uint32_t nameOffset = AddName(child->name);
                if (child->isFolder) {
                    // Queued now, this folder will get the record at index folders.size(), so its
                    // offset is known before the record is written.
                    const auto childRecord = static_cast<uint32_t>(folders.size() * kDirRecordSize);
                    folders.push_back({child, entryOffset, record});
                    entries_.push_back(FolderEntry(*child, nameOffset, childRecord));
                } else {
                    entries_.push_back(AddFile(*child, nameOffset));
                }
                // Checked after each child, so Build stops at the first file that pushes the data
                // area past 32-bit offsets.
                if (data_.size() > std::numeric_limits<uint32_t>::max()) return Fail("archive too large", error);
            }
        }
        return true;
    }

    std::optional<std::vector<uint8_t>> Finish(std::string* error) const {
        ArchiveHeader header;
        header.magic = kArchiveMagic;
        header.version = options_.version;
        // Earlier versions have no code page, so 0 is written.
        header.codePage = options_.version >= kFirstVersionWithCodePage ? options_.codePage : 0;
        const size_t dataStart = HeaderSize(options_.version);
        const size_t tableBlockOffset = AlignTo4(dataStart + data_.size());
        // Table offsets are relative to the table block; entries start at the first 4-byte
        // boundary after the names.
        const size_t fileEntryTableOffset = AlignTo4(names_.size());
        const size_t dirTableOffset = fileEntryTableOffset + entries_.size() * stride_;
        const size_t tableBlockSize = dirTableOffset + records_.size() * kDirRecordSize;
        // Every offset in the header is 32 bits, so the whole image must fit.
        if (tableBlockOffset + tableBlockSize > std::numeric_limits<uint32_t>::max()) {
            Fail("archive too large", error);
            return std::nullopt;
        }
        header.dataStart = static_cast<uint32_t>(dataStart);
        header.tableBlockOffset = static_cast<uint32_t>(tableBlockOffset);
        header.tableBlockSize = static_cast<uint32_t>(tableBlockSize);
        header.fileEntryTableOffset = static_cast<uint32_t>(fileEntryTableOffset);
        header.dirTableOffset = static_cast<uint32_t>(dirTableOffset);

        // Zero-filled, so alignment gaps between parts stay zero before scrambling.
        std::vector<uint8_t> image(tableBlockOffset + tableBlockSize, 0);
        StoreArchiveHeader(image.data(), header);
        std::copy(data_.begin(), data_.end(), image.begin() + static_cast<ptrdiff_t>(dataStart));
        uint8_t* block = image.data() + tableBlockOffset;
        std::copy(names_.begin(), names_.end(), block);
        for (size_t i = 0; i < entries_.size(); ++i) {
            StoreFileEntry(block + fileEntryTableOffset + i * stride_, entries_[i], options_.version);
        }
        for (size_t i = 0; i < records_.size(); ++i) {
            StoreDirRecord(block + dirTableOffset + i * kDirRecordSize, records_[i]);
        }
        const char* keyString = options_.keyString ? options_.keyString->c_str() : nullptr;
        // The fallback key wins over any key string; with no key string, DeriveArchiveKey gets
        // null.
        const ArchiveKey key = options_.fallbackKey ? FallbackArchiveKey() : DeriveArchiveKey(keyString);
        // Every byte is scrambled by its offset from 0, the header included.
        XorByOffset(image.size(), image.data(), 0, key);
        return image;
    }

private:
    static bool Fail(const char* why, std::string* error) {
        *error = why;
        return false;
    }

    // Names must be valid, and unique but for case among the files and among the folders of one folder.
    bool CheckNames(const std::vector<const PackNode*>& children, std::string* error) const {
        // Keyed by kind and name key, so a file and a folder may share a name while two files
        // differing only in case clash.
        std::set<std::pair<bool, std::string>> seen;
        for (const PackNode* child : children) {
            if (!CheckName(child->name, charSet_, error)) return false;
            ArchiveSearchKey key;
            size_t length = 0;
            MakeNameKey(child->name.c_str(), charSet_, &key, &length);
            if (!seen.emplace(child->isFolder, std::string(key.name.data(), length)).second) {
                *error = "cannot pack \"" + child->name + "\": another name of its folder differs only in case";
                return false;
            }
        }
        return true;
    }

    uint32_t AddName(const std::string& name) {
        const auto offset = static_cast<uint32_t>(names_.size());
        ArchiveSearchKey key;
        size_t length = 0;
        MakeNameKey(name.c_str(), charSet_, &key, &length);
        // The entry is a head, the search key of units * 4 bytes, then an area of the same size
        // holding the name as written, zero-padded.
        const size_t bytes = size_t{key.units} * 4;
        names_.resize(offset + kNameEntryHeadSize + 2 * bytes, 0);
        StoreU16(names_.data() + offset, key.units);
        StoreU16(names_.data() + offset + 2, key.parity);
        std::copy_n(key.name.begin(), bytes, names_.begin() + offset + kNameEntryHeadSize);
        std::copy(name.begin(), name.end(), names_.begin() + offset + kNameEntryHeadSize + bytes);
        return offset;
    }

    // The entry's name, attributes and times; its offsets and sizes are the caller's to fill.
    static FileEntry EntryOf(const PackNode& node, uint32_t nameOffset, uint32_t attributes) {
        FileEntry entry;
        entry.nameOffset = nameOffset;
        entry.attributes = attributes;
        entry.created = node.created;
        entry.accessed = node.accessed;
        entry.written = node.written;
        return entry;
    }

    static FileEntry FolderEntry(const PackNode& node, uint32_t nameOffset, uint32_t record) {
        FileEntry entry = EntryOf(node, nameOffset, kFolderAttribute);
        // A folder's data offset holds its record offset instead.
        entry.dataOffset = record;
        return entry;
    }

    FileEntry AddFile(const PackNode& node, uint32_t nameOffset) {
        FileEntry entry = EntryOf(node, nameOffset, kFileAttribute);
        // Offsets are relative to the data area; size is always the unpacked length.
        entry.dataOffset = static_cast<uint32_t>(data_.size());
        entry.size = static_cast<uint32_t>(node.data.size());
        std::vector<uint8_t> packed;
        // Store-only, versions before packing, and empty files are copied as they are.
        if (!options_.storeOnly && options_.version >= kFirstVersionWithPacking && !node.data.empty()) {
            packed = PackArchiveData(node.data);
        }
        // packedSize is set only when packing saves bytes; otherwise it keeps its default and the
        // raw bytes go in.
        if (!packed.empty() && packed.size() < node.data.size()) {
            entry.packedSize = static_cast<uint32_t>(packed.size());
            data_.insert(data_.end(), packed.begin(), packed.end());
        } else {
            data_.insert(data_.end(), node.data.begin(), node.data.end());
        }
        return entry;
    }

    // Held by reference, so the options must outlive the builder.
    const PackOptions& options_;
    int charSet_;
    size_t stride_;
    std::vector<uint8_t> names_;
    std::vector<FileEntry> entries_;
    std::vector<DirRecord> records_;
    std::vector<uint8_t> data_;
};

}  // namespace

std::optional<std::vector<uint8_t>> BuildArchiveImage(const PackNode& root, const PackOptions& options,
                                                      std::string* error) {
    std::string ignored;
    // A null error goes to a local string, so every failure can write its reason.
    if (error == nullptr) error = &ignored;
    if (options.version > kMaxArchiveVersion) {
        *error = "unknown archive version";
        return std::nullopt;
    }
    // Versions without a code page use character set 0.
    const int charSet = options.version >= kFirstVersionWithCodePage ? CharSetForCodePage(options.codePage) : 0;
    ImageBuilder builder(options, charSet);
    if (!builder.Build(root, error)) return std::nullopt;
    return builder.Finish(error);
}
