// Opening a file that must be a regular one: a pipe, a device or a folder under the name is refused
// without blocking and without reading from it.
#pragma once

#include <cstdio>

namespace kit {

// Opens a regular file of the real file system for reading ("rb"); null when it cannot be opened or is
// anything but a regular file.
std::FILE* OpenRegularFile(const char* path);

}  // namespace kit
