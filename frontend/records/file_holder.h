// The owner of one open file of the real file system (never an archive): the score table and the replay
// files are read and written through it. It closes the file when it goes, on every path.
#pragma once

#include <cstdint>
#include <cstdio>

class FileHolder {
public:
    // fopen(path, mode); opened tells whether it succeeded.
    FileHolder(const char* path, const char* mode);
    // Takes a stream opened elsewhere (null: none).
    explicit FileHolder(std::FILE* file);
    ~FileHolder();
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    // Closes now, for writers that must know the data reached the disk: the stream is flushed and synced
    // before it is closed. False when any of that failed; the holder is closed either way.
    bool Close();

    uint8_t opened = 0;
    std::FILE* fp;
};
