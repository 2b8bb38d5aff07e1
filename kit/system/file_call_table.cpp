/*
 * Holds the process-wide table of twelve file operations and the public calls that forward through
 * it at every call. g_table starts as the plain set. SetFileCallTable copies a table into it, so
 * later changes to the caller's table do not reach it. A null table falls back to the registered
 * provider's table or to the plain set. The stream set reuses the public calls, so streams follow
 * whichever table is installed.
 */
#include "kit/system/file_call_table.h"

#include "kit/system/current_dir.h"
#include "kit/system/raw_file.h"
#include "kit/system/raw_find.h"

namespace kit {
namespace {

// Positional initialization: the entries must stay in FileCallTable's member order.
constexpr FileCallTable kPlainSet = {
    RawFileOpen,      RawFileClose,     RawFileTell,      RawFileSeek,     RawFileRead,    RawFileEof,
    RawFileIdleCheck, RawSetCurrentDir, RawGetCurrentDir, RawFindFirst,    RawFindNext,    RawFindClose,
};

// Also positional, in StreamCallSet's order: tell, seek, read, eof, idle, close.
constexpr StreamCallSet kFileStreamSet = {
    FileTell, FileSeek, FileRead, FileEof, FileIdleCheck, FileClose,
};

// Written by the kit's start-up before any reader runs, read at every public call.
FileCallTable g_table = kPlainSet;
const FileSystemProvider* g_defaultProvider = nullptr;

}  // namespace

void RegisterDefaultFileSystem(const FileSystemProvider* provider) { g_defaultProvider = provider; }

const FileSystemProvider* GetDefaultFileSystem() { return g_defaultProvider; }

int SetFileCallTable(const FileCallTable* table) {
    if (!table) {
        // A registered provider with a null table also falls back to the plain set.
        table = (g_defaultProvider && g_defaultProvider->table) ? g_defaultProvider->table : &kPlainSet;
    }
    g_table = *table;
    return 0;
}

const FileCallTable* GetFileCallTable() { return &g_table; }

const FileCallTable* GetPlainFileCallTable() { return &kPlainSet; }

FileHandle FileOpen(const char* path, int useCacheFlag, int blockReadFlag, int asyncFlag) {
    return g_table.open(path, useCacheFlag, blockReadFlag, asyncFlag);
}
int FileClose(FileHandle handle) { return g_table.close(handle); }
int64_t FileTell(FileHandle handle) { return g_table.tell(handle); }
int FileSeek(FileHandle handle, int32_t offset, int origin) { return g_table.seek(handle, offset, origin); }
size_t FileRead(void* buffer, size_t blockSize, size_t count, FileHandle handle) {
    return g_table.read(buffer, blockSize, count, handle);
}
int FileEof(FileHandle handle) { return g_table.eof(handle); }
int FileIdleCheck(FileHandle handle) { return g_table.idle(handle); }
int FileSetCurrentDir(const char* path) { return g_table.setCurrentDir(path); }
int FileGetCurrentDir(char* buffer, size_t bufferSize) { return g_table.getCurrentDir(buffer, bufferSize); }
FindHandle FileFindFirst(const char* pattern, FileInfo* out) { return g_table.findFirst(pattern, out); }
int FileFindNext(FindHandle handle, FileInfo* out) { return g_table.findNext(handle, out); }
int FileFindClose(FindHandle handle) { return g_table.findClose(handle); }

const StreamCallSet* GetFileStreamCallSet() { return &kFileStreamSet; }

int CloseFileHandleStream(FileHandle* holder) {
    // Handle 0 means no file, so a cleared or never-filled holder closes nothing.
    if (holder && *holder != 0) {
        FileClose(*holder);
        *holder = 0;
    }
    return 0;
}

}  // namespace kit
