// Opening a file that must be a regular one: a pipe, a device or a folder under the name is refused
// without blocking and without reading from it or writing to it.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace kit {

// Opens a regular file of the real file system for reading ("rb"); null when it cannot be opened or is
// anything but a regular file.
std::FILE* OpenRegularFile(const char* path);

// Makes a new file to write (mode less the umask), never an existing one and never through a link; -1 with
// errno when it cannot be made. Since the creation is exclusive, refusing any name that exists (a dangling
// link included), the open meets nothing but the new regular file and never waits.
int CreateNewFile(const char* path, mode_t mode);

// The one rule for every file the game writes over (the log, frame dumps, a score table written in place):
// only a regular file with no other name is opened, or one made here and now (mode 0666 less the umask). A
// link is never followed, and nothing else at the name is opened for writing or waited on (a FIFO with no
// reader fails at once, one with a reader is let go). The file is opened to write from its start, not yet
// emptied, and blocks as any file does. -1 with the reason when the file cannot be had so.
int OpenToWriteOver(const char* path, std::string* reason);

// Opens a file to be written anew ("wb"): OpenToWriteOver, emptied. Null with the reason when the file
// cannot be had so.
std::FILE* OpenOwnFileToWrite(const char* path, std::string* reason);

}  // namespace kit
