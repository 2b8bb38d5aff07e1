// The kit's raw file layer: regular files of the real file system opened for reading. Handles are small
// numbers from 1 up (0 is never a handle); every call given a handle that is not open fails. Everything
// is synchronous: the cache, block-read and asynchronous flags change nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/system/file_call_table.h"

namespace kit {

// Opens a regular file for reading ('/' and '\' both separate folders); 0 when it cannot be opened or is
// anything but a regular file (a folder, a pipe, a device).
FileHandle RawFileOpen(const char* path, int useCacheFlag, int blockReadFlag, int asyncFlag);
// As RawFileOpen, but a path component that does not exist as written is matched without regard to the
// case of a-z: the first such name in listing order is taken. For the archive file system, whose archive
// paths are upper-cased.
FileHandle RawFileOpenNoCase(const char* path, int useCacheFlag, int blockReadFlag, int asyncFlag);

int RawFileClose(FileHandle handle);                          // 0, -1 for a bad handle
int64_t RawFileTell(FileHandle handle);                       // position, -1 for a bad handle
int RawFileSeek(FileHandle handle, int32_t offset, int origin);  // origin 0 start, 1 current, 2 end; 0 / -1
// Reads up to count blocks of blockSize bytes; gives the number of whole blocks read (a partial last block
// is read but not counted).
size_t RawFileRead(void* buffer, size_t blockSize, size_t count, FileHandle handle);
int RawFileEof(FileHandle handle);        // -1 once a read has reached the end (or a bad handle), else 0
int RawFileIdleCheck(FileHandle handle);  // 1: no read pending (always, for an open file); -1 bad handle

}  // namespace kit
