// A short exclusive lock on the working folder, held by one instance of the game while it reads, changes
// and writes a file that several instances share. The folder itself is locked, not a file in it: the lock
// holds across a file replaced by a rename as well as one written in place, needs no file of its own, and
// follows no link.
#pragma once

class FolderLock {
public:
    // Takes the lock, waiting for another holder at most kLongestWaitMilliseconds. held tells whether it was
    // taken; without it the work goes on unguarded rather than not at all.
    FolderLock();
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static constexpr int kLongestWaitMilliseconds = 3000;
    bool held = false;

private:
    int fd;
};
