#include "archive/archive_file_system.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>

#include "archive/archive_find.h"
#include "archive/archive_path.h"
#include "archive/archive_reader.h"
#include "archive/archive_settings.h"
#include "archive/archive_stream.h"
#include "archive/char_set.h"
#include "kit/system/current_dir.h"
#include "kit/system/log.h"
#include "kit/system/raw_file.h"
#include "kit/system/raw_find.h"

namespace {

constexpr uint32_t kSlotMask = 0x0FFFFFFF;
// Paths handed in are UTF-8, which has no double-byte characters.
constexpr int kPathCharSet = kCharSetNone;

struct ArchiveRecord {
    uint32_t useCount = 0;
    ArchiveReaderState state;
    std::string path;  // as tried: the upper-cased folder path, a point and the extension
};

struct FileRecord {
    bool inArchive = false;
    kit::FileHandle raw = 0;
    int archiveIndex = -1;
    ArchiveStream stream;
};

struct FindRecord {
    bool inArchive = false;
    int archiveIndex = -1;
    std::unique_ptr<ArchiveFindRecord> archiveFind;
    kit::FindHandle raw = -1;
};

// The archive the last scan found: later paths under its folder skip the scan.
struct PathCache {
    int index = -1;
    std::string archivePath;
    size_t prefixLength = 0;  // of the folder path the archive is named after
};

// Full paths of one path: upper-cased to compare, as written to open files by.
struct FullPaths {
    std::string upper;
    std::string written;
};

// The lock guards the tables' slots, the counts and the cache while files and searches are opened and
// closed. The slot tables never move, so reads, seeks and listings of open files and searches take no lock.
std::mutex g_mutex;
bool g_started = false;
std::array<std::unique_ptr<ArchiveRecord>, kMaxOpenArchives> g_archives;
size_t g_archiveCount = 0;
std::array<std::unique_ptr<FileRecord>, kMaxOpenFiles> g_files;
size_t g_fileCount = 0;
std::array<std::unique_ptr<FindRecord>, kMaxOpenFinds> g_finds;
PathCache g_cache;
// The folder that was current when the file system started, as written: archives are looked for in it and
// below, never beside a folder above it, where anyone able to write there could plant one. None when it
// could not be read: then no archive serves.
std::optional<std::string> g_workFolder;

template <typename Table>
size_t LowestFreeSlot(const Table& table) {
    size_t slot = 0;
    while (slot < table.size() && table[slot] != nullptr) ++slot;
    return slot;
}

void ReleaseUnusedArchives() {
    for (std::unique_ptr<ArchiveRecord>& archive : g_archives) {
        if (archive != nullptr && archive->useCount == 0) {
            archive.reset();
            --g_archiveCount;
        }
    }
}

// The full path in both cases (of the current directory when path is null), from one reading of the
// current directory; nothing when it is too long, or relative while the current directory cannot be read.
std::optional<FullPaths> FullPathsOf(const char* path) {
    std::array<char, kMaxFullPath + 1> currentDir{};
    const bool fromRoot = path != nullptr && IsPathSeparator(path[0]);
    if (kit::RawGetCurrentDir(currentDir.data(), currentDir.size()) <= 0 && !fromRoot) return std::nullopt;
    std::optional<std::string> upper = MakeFullPath(currentDir.data(), path, kPathCharSet, PathCase::kUpper);
    std::optional<std::string> written = MakeFullPath(currentDir.data(), path, kPathCharSet, PathCase::kAsWritten);
    if (!upper || !written) return std::nullopt;
    return FullPaths{std::move(*upper), std::move(*written)};
}

void StartLocked() {
    ReleaseUnusedArchives();
    const std::optional<FullPaths> workFolder = FullPathsOf(nullptr);
    g_workFolder = workFolder ? std::optional<std::string>(workFolder->written) : std::nullopt;
    g_cache = PathCache{};
    g_started = true;
}

void GiveBackUse(int index) {
    ArchiveRecord* archive = g_archives[index].get();
    if (archive != nullptr && archive->useCount > 0) --archive->useCount;
}

// archivePath is the archive's path as tried, filePath the same path as written: a folder of exactly that
// name wins over folders whose names differ from it only in case.
int OpenArchiveByPath(int hint, const std::string& archivePath, const std::string& filePath) {
    if (hint >= 0 && static_cast<size_t>(hint) < kMaxOpenArchives && g_archives[hint] != nullptr &&
        g_archives[hint]->path == archivePath) {
        ++g_archives[hint]->useCount;
        return hint;
    }
    for (size_t i = 0; i < kMaxOpenArchives; ++i) {
        if (g_archives[i] != nullptr && g_archives[i]->path == archivePath) {
            ++g_archives[i]->useCount;
            return static_cast<int>(i);
        }
    }
    if (g_archiveCount == kMaxOpenArchives) {
        ReleaseUnusedArchives();
        if (g_archiveCount == kMaxOpenArchives) return -1;
    }
    std::unique_ptr<ArchiveRecord> archive(new (std::nothrow) ArchiveRecord);
    if (archive == nullptr) return -1;
    if (ArchiveOpenFileWithKeyInForce(&archive->state, filePath.c_str()) != 0) return -1;
    archive->useCount = 1;
    archive->path = archivePath;
    const size_t slot = LowestFreeSlot(g_archives);
    g_archives[slot] = std::move(archive);
    ++g_archiveCount;
    return static_cast<int>(slot);
}

// The place in a full path (as written) of the separator after the working folder, from which the scan for
// archives starts; npos for a path outside the working folder.
size_t ScanStart(const std::string& written) {
    if (!g_workFolder) return std::string::npos;
    // The root's full path is the one that ends in its separator.
    const std::string inside = *g_workFolder == "/" ? "/" : *g_workFolder + "/";
    return written.starts_with(inside) ? inside.size() - 1 : std::string::npos;
}

enum class Resolution { kArchive, kDisk, kFailed };

// Which archive, if any, serves path; kArchive adds one use of it. kFailed: the path is too long to handle.
Resolution ResolveArchivePath(const char* path, int* index, std::string* innerPath) {
    const std::optional<FullPaths> full = FullPathsOf(path);
    if (!full) return Resolution::kFailed;
    const std::string& upper = full->upper;
    // An archive's file: the folder path as written, then the point and extension of its path as tried.
    auto filePath = [&](const std::string& archivePath, size_t prefixLength) {
        return full->written.substr(0, prefixLength) + archivePath.substr(prefixLength);
    };

    const size_t cached = g_cache.prefixLength;
    if (g_cache.index >= 0 && upper.size() > cached && upper.compare(0, cached, g_cache.archivePath, 0, cached) == 0 &&
        upper[cached] == '/') {
        *index = OpenArchiveByPath(g_cache.index, g_cache.archivePath, filePath(g_cache.archivePath, cached));
        if (*index < 0) return Resolution::kDisk;
        g_cache.index = *index;
        *innerPath = upper.substr(cached + 1);
        return Resolution::kArchive;
    }

    // From the working folder down; the last component, the file's own name, is never tried.
    const size_t start = ScanStart(full->written);
    if (start == std::string::npos) return Resolution::kDisk;
    const std::string extension = ArchiveExtension();
    for (size_t separator = upper.find('/', start + 1); separator != std::string::npos;
         separator = upper.find('/', separator + 1)) {
        std::string archivePath = upper.substr(0, separator) + "." + extension;
        *index = OpenArchiveByPath(-1, archivePath, filePath(archivePath, separator));
        if (*index >= 0) {
            g_cache = PathCache{*index, std::move(archivePath), separator};
            *innerPath = upper.substr(separator + 1);
            return Resolution::kArchive;
        }
    }
    return Resolution::kDisk;
}

FileRecord* LookUpFile(kit::FileHandle handle) {
    if ((handle & ~kSlotMask) != kFileHandleTag || (handle & kSlotMask) >= kMaxOpenFiles) return nullptr;
    return g_files[handle & kSlotMask].get();
}

FindRecord* LookUpFind(kit::FindHandle handle) {
    if (handle < 0 || (handle & ~kit::FindHandle{kSlotMask}) != kFindHandleTag ||
        (handle & kSlotMask) >= static_cast<kit::FindHandle>(kMaxOpenFinds)) {
        return nullptr;
    }
    return g_finds[handle & kSlotMask].get();
}

void EndFileSystem() { ArcFsTerm(); }

constexpr kit::FileCallTable kArchiveCallTable = {
    ArcFileOpen, ArcFileClose,     ArcFileTell,      ArcFileSeek,  ArcFileRead,  ArcFileEof,
    ArcFileIdle, ArcSetCurrentDir, ArcGetCurrentDir, ArcFindFirst, ArcFindNext,  ArcFindClose,
};

constexpr kit::FileSystemProvider kArchiveFileSystem = {ArcFsInit, EndFileSystem, &kArchiveCallTable};

}  // namespace

void InstallArchiveFileSystem() { kit::RegisterDefaultFileSystem(&kArchiveFileSystem); }

const kit::FileCallTable* GetArchiveFileCallTable() { return &kArchiveCallTable; }

int ArcFsInit() {
    std::lock_guard lock(g_mutex);
    if (g_started) return -1;
    StartLocked();
    return 0;
}

int ArcFsTerm() {
    std::lock_guard lock(g_mutex);
    if (!g_started) return -1;
    ReleaseUnusedArchives();
    g_started = false;
    return 0;
}

kit::FileHandle ArcFileOpen(const char* path, int useCacheFlag, int, int asyncFlag) {
    if (path == nullptr) return 0;
    std::lock_guard lock(g_mutex);
    if (!g_started) StartLocked();
    if (g_fileCount >= kMaxOpenFiles) {
        kit::ErrorLogAdd("同時に開けるファイルの数が限界を超えました\n");
        return 0;
    }
    std::unique_ptr<FileRecord> file(new (std::nothrow) FileRecord);
    if (file == nullptr) {
        kit::ErrorLogAdd("ファイルの情報を格納するメモリの確保に失敗しました\n");
        return 0;
    }
    std::string innerPath;
    switch (ResolveArchivePath(path, &file->archiveIndex, &innerPath)) {
        case Resolution::kFailed:
            return 0;
        case Resolution::kArchive:
            file->inArchive = true;
            if (StreamOpen(&file->stream, &g_archives[file->archiveIndex]->state, innerPath.c_str()) != 0) {
                GiveBackUse(file->archiveIndex);
                return 0;
            }
            break;
        case Resolution::kDisk:
            file->raw = kit::RawFileOpen(path, useCacheFlag, 1, asyncFlag);
            if (file->raw == 0) return 0;
            break;
    }
    const size_t slot = LowestFreeSlot(g_files);
    g_files[slot] = std::move(file);
    ++g_fileCount;
    return static_cast<kit::FileHandle>(slot) | kFileHandleTag;
}

int ArcFileClose(kit::FileHandle handle) {
    std::lock_guard lock(g_mutex);
    FileRecord* file = LookUpFile(handle);
    if (file == nullptr) return -1;
    if (file->inArchive) {
        GiveBackUse(file->archiveIndex);
        StreamClose(&file->stream);
    } else {
        kit::RawFileClose(file->raw);
    }
    g_files[handle & kSlotMask].reset();
    --g_fileCount;
    return 0;
}

int64_t ArcFileTell(kit::FileHandle handle) {
    FileRecord* file = LookUpFile(handle);
    if (file == nullptr) return -1;
    return file->inArchive ? StreamTell(&file->stream) : kit::RawFileTell(file->raw);
}

int ArcFileSeek(kit::FileHandle handle, int32_t offset, int origin) {
    FileRecord* file = LookUpFile(handle);
    if (file == nullptr) return -1;
    return file->inArchive ? StreamSeek(&file->stream, offset, origin) : kit::RawFileSeek(file->raw, offset, origin);
}

size_t ArcFileRead(void* buffer, size_t blockSize, size_t count, kit::FileHandle handle) {
    FileRecord* file = LookUpFile(handle);
    if (file == nullptr) return 0;
    if (!file->inArchive) return kit::RawFileRead(buffer, blockSize, count, file->raw);
    size_t size = 0;
    if (blockSize == 0 || __builtin_mul_overflow(blockSize, count, &size)) return 0;
    return StreamRead(&file->stream, buffer, size) / blockSize;
}

int ArcFileEof(kit::FileHandle handle) {
    FileRecord* file = LookUpFile(handle);
    if (file == nullptr) return -1;
    return file->inArchive ? StreamEof(&file->stream) : kit::RawFileEof(file->raw);
}

int ArcFileIdle(kit::FileHandle handle) {
    FileRecord* file = LookUpFile(handle);
    if (file == nullptr) return -1;
    return file->inArchive ? StreamIdle(&file->stream) : kit::RawFileIdleCheck(file->raw);
}

int ArcSetCurrentDir(const char* path) { return kit::RawSetCurrentDir(path) != 0 ? 0 : -1; }

int ArcGetCurrentDir(char* buffer, size_t bufferSize) { return kit::RawGetCurrentDir(buffer, bufferSize); }

kit::FindHandle ArcFindFirst(const char* pattern, kit::FileInfo* out) {
    if (pattern == nullptr) return -1;
    std::lock_guard lock(g_mutex);
    if (!g_started) StartLocked();
    const size_t slot = LowestFreeSlot(g_finds);
    if (slot == kMaxOpenFinds) return -1;
    std::unique_ptr<FindRecord> find(new (std::nothrow) FindRecord);
    if (find == nullptr) return -1;
    std::string innerPath;
    switch (ResolveArchivePath(pattern, &find->archiveIndex, &innerPath)) {
        case Resolution::kFailed:
            return -1;
        case Resolution::kArchive:
            find->inArchive = true;
            find->archiveFind = ArchiveFindFirst(g_archives[find->archiveIndex]->state, innerPath.c_str(), out);
            if (find->archiveFind == nullptr) {
                GiveBackUse(find->archiveIndex);
                return -1;
            }
            break;
        case Resolution::kDisk:
            find->raw = kit::RawFindFirst(pattern, out);
            if (find->raw == -1) return -1;
            break;
    }
    g_finds[slot] = std::move(find);
    return static_cast<kit::FindHandle>(slot) | kFindHandleTag;
}

int ArcFindNext(kit::FindHandle handle, kit::FileInfo* out) {
    FindRecord* find = LookUpFind(handle);
    if (find == nullptr) return -1;
    return find->inArchive ? ArchiveFindNext(find->archiveFind.get(), out) : kit::RawFindNext(find->raw, out);
}

int ArcFindClose(kit::FindHandle handle) {
    std::lock_guard lock(g_mutex);
    FindRecord* find = LookUpFind(handle);
    if (find == nullptr) return -1;
    if (find->inArchive) {
        GiveBackUse(find->archiveIndex);
    } else {
        kit::RawFindClose(find->raw);
    }
    g_finds[handle & kSlotMask].reset();
    return 0;
}
