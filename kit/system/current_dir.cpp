/*
 * Serves the plain set's current-directory calls: chdir on the path converted by NativePath, and
 * getcwd copied into the caller's buffer.
 */
#include "kit/system/current_dir.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "kit/system/folder_listing.h"

namespace kit {

int RawSetCurrentDir(const char* path) {
    if (!path) return 0;
    return chdir(NativePath(path).c_str()) == 0 ? 1 : 0;
}

int RawGetCurrentDir(char* buffer, size_t bufferSize) {
    if (!buffer || bufferSize == 0) return 0;
    buffer[0] = '\0';
    // getcwd with no buffer allocates one as long as the folder needs.
    std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
    if (!cwd) return 0;
    size_t length = strlen(cwd.get());
    // Fails when the text and its NUL do not fit; a 10-character path needs bufferSize 11.
    if (length >= bufferSize || length > INT_MAX) return 0;
    memcpy(buffer, cwd.get(), length + 1);
    return static_cast<int>(length);
}

}  // namespace kit
