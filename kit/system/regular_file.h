// Opening a file that must be a regular one: a pipe, a device or a folder under the name is refused
// without blocking and without reading from it or writing to it.
#pragma once

#include <cstdio>
#include <string>

namespace kit {

// Opens a regular file of the real file system for reading ("rb"); null when it cannot be opened or is
// anything but a regular file.
std::FILE* OpenRegularFile(const char* path);

// Opens a file to be written anew ("wb"): a regular file with no other name, emptied, or one made here and
// now. A link is never followed, and nothing else at the name is truncated or waited on (a FIFO with no
// reader fails at once, one with a reader is let go). Null with the reason when the file cannot be had so.
std::FILE* OpenOwnFileToWrite(const char* path, std::string* reason);

}  // namespace kit
