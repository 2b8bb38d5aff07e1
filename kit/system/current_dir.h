// The process's current directory, as the plain file-operation set gives it.
#pragma once

#include <cstddef>

namespace kit {

// Changes the current directory ('/' and '\' both separate folders); 1 on success, 0 on failure.
int RawSetCurrentDir(const char* path);
// Writes the current directory, NUL-terminated, into buffer and gives its length; 0 (and an empty
// buffer, when there is room for one) when it cannot be read or does not fit.
int RawGetCurrentDir(char* buffer, size_t bufferSize);

}  // namespace kit
