// The archive file system: the twelve file operations of the kit's table, made aware of archives. A path is
// made full and upper-cased (archive_path.h); its folder levels inside the working folder (the folder
// current when the file system starts) are tried from the top down as archive files named like the folder
// with the archive extension ("file/graph" -> "file/graph.dat"); the first archive that opens serves the
// rest of the path. An archive file is opened by its folder path as written, a component missing in that
// case being matched without regard to case. No archive is looked for beside the working folder or above
// it. When no level has an archive, the file or folder on disk is used, by the path as given. An archive
// that covers a path but lacks the file makes the open fail: the disk is not consulted.
//
// Archives stay open while files or searches use them, and afterwards until unused archives are released
// (at the archive limit, at the start and at the end of the file system).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/system/file_call_table.h"

inline constexpr size_t kMaxOpenArchives = 4096;
inline constexpr size_t kMaxOpenFiles = 32768;
inline constexpr size_t kMaxOpenFinds = 4096;
// A file handle is its slot with these bits set (so 0 is never a handle); a find handle likewise.
inline constexpr kit::FileHandle kFileHandleTag = 0xF0000000;
inline constexpr kit::FindHandle kFindHandleTag = 0xE0000000;

// Registers the archive-aware set as the kit's default file system: KitInit then starts it and installs its
// table, KitEnd ends it. Call before KitInit.
void InstallArchiveFileSystem();
const kit::FileCallTable* GetArchiveFileCallTable();

// 0, or -1 when already started / not started. Both release the archives nothing uses.
int ArcFsInit();
int ArcFsTerm();

// The table's operations (arguments and results as kit::FileCallTable's).
kit::FileHandle ArcFileOpen(const char* path, int useCacheFlag, int blockReadFlag, int asyncFlag);
int ArcFileClose(kit::FileHandle handle);
int64_t ArcFileTell(kit::FileHandle handle);
int ArcFileSeek(kit::FileHandle handle, int32_t offset, int origin);
// Whole blocks read; a partial last block is copied and passed but not counted. 0 for a bad handle.
size_t ArcFileRead(void* buffer, size_t blockSize, size_t count, kit::FileHandle handle);
int ArcFileEof(kit::FileHandle handle);
int ArcFileIdle(kit::FileHandle handle);
// 0, or -1 when the folder cannot be made current.
int ArcSetCurrentDir(const char* path);
// The length of the current directory written into buffer; 0 when it cannot be read or does not fit.
int ArcGetCurrentDir(char* buffer, size_t bufferSize);
kit::FindHandle ArcFindFirst(const char* pattern, kit::FileInfo* out);
int ArcFindNext(kit::FindHandle handle, kit::FileInfo* out);
int ArcFindClose(kit::FindHandle handle);

