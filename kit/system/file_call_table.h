// The file-operation table: every file the kit reads for the game (images, masks, sounds) and every folder
// search of the game goes through these twelve operations. The plain set serves the real file system; the
// archive file system installs its own set, which may serve a path from an archive file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/system/date_time.h"

namespace kit {

// The result of a folder search, the same for folders on disk and inside archives.
struct FileInfo {
    char name[260] = {};       // entry name without its folder, NUL-terminated
    int32_t directoryFlag = 0; // 1 for a folder (also "." and ".."), 0 for a file
    uint32_t sizeLow = 0;      // size in bytes, low half first
    uint32_t sizeHigh = 0;
    DateTimeRecord created;
    DateTimeRecord lastWritten;

    uint64_t Size() const { return (uint64_t{sizeHigh} << 32) | sizeLow; }
};

using FileHandle = uint32_t;   // 0: no file
using FindHandle = int64_t;    // -1: nothing found

struct FileCallTable {
    FileHandle (*open)(const char* path, int useCacheFlag, int blockReadFlag, int asyncFlag);
    int (*close)(FileHandle handle);
    int64_t (*tell)(FileHandle handle);
    int (*seek)(FileHandle handle, int32_t offset, int origin);  // origin 0 start, 1 current, 2 end
    size_t (*read)(void* buffer, size_t blockSize, size_t count, FileHandle handle);  // whole blocks read
    int (*eof)(FileHandle handle);   // -1 once a read reached the end, else 0
    int (*idle)(FileHandle handle);  // 1 when no read is pending
    int (*setCurrentDir)(const char* path);
    int (*getCurrentDir)(char* buffer, size_t bufferSize);
    FindHandle (*findFirst)(const char* pattern, FileInfo* out);
    int (*findNext)(FindHandle handle, FileInfo* out);
    int (*findClose)(FindHandle handle);
};

// A set of file operations that the kit's start-up installs when asked for the default set (null): the
// archive file system registers itself here, so the kit never depends on it.
struct FileSystemProvider {
    int (*init)();                // started by KitInit before the table is installed
    void (*term)();               // ended by KitEnd
    const FileCallTable* table;   // installed by SetFileCallTable(nullptr)
};
void RegisterDefaultFileSystem(const FileSystemProvider* provider);  // null: the plain set
const FileSystemProvider* GetDefaultFileSystem();

// Copies the table into the process-wide one; null installs the registered default set (the plain set
// when none is registered). Gives 0. Until the first call the plain set serves.
int SetFileCallTable(const FileCallTable* table);
const FileCallTable* GetFileCallTable();
// The real file system alone: the raw file layer, the current directory and the raw folder search.
const FileCallTable* GetPlainFileCallTable();

// The public calls: each jumps through the process-wide table at every call.
FileHandle FileOpen(const char* path, int useCacheFlag, int blockReadFlag, int asyncFlag);
int FileClose(FileHandle handle);
int64_t FileTell(FileHandle handle);
int FileSeek(FileHandle handle, int32_t offset, int origin);
size_t FileRead(void* buffer, size_t blockSize, size_t count, FileHandle handle);
int FileEof(FileHandle handle);
int FileIdleCheck(FileHandle handle);
int FileSetCurrentDir(const char* path);
int FileGetCurrentDir(char* buffer, size_t bufferSize);
FindHandle FileFindFirst(const char* pattern, FileInfo* out);
int FileFindNext(FindHandle handle, FileInfo* out);
int FileFindClose(FindHandle handle);

// Six operations on an open stream handle, in this order; arguments and results as the table's entries.
struct StreamCallSet {
    int64_t (*tell)(FileHandle handle);
    int (*seek)(FileHandle handle, int32_t offset, int origin);
    size_t (*read)(void* buffer, size_t blockSize, size_t count, FileHandle handle);
    int (*eof)(FileHandle handle);
    int (*idle)(FileHandle handle);
    int (*close)(FileHandle handle);
};
// The file set: the public calls above, so a stream handed out with it is a handle of the table.
const StreamCallSet* GetFileStreamCallSet();
// The end of a file-reading holder: closes the held handle through FileClose once and clears it (a second
// call closes nothing). Gives 0.
int CloseFileHandleStream(FileHandle* holder);

}  // namespace kit
