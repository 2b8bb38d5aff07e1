// Writing a file that was not there before: it is made with exclusive creation, so whatever already stands
// at the name (a file, a link, a pipe, a folder) is never opened, followed, waited on or overwritten.
#pragma once

#include <cstdint>
#include <span>

enum class NewFileResult {
    kWritten,    // the file was made and every byte reached the disk
    kNameTaken,  // something stands at the name; it was left as it was
    kFailed,     // the file could not be made, or not every byte reached the disk (nothing is left behind)
};

// Makes name anew (mode 0666 less the umask, as fopen makes a file) and writes bytes into it, synced.
NewFileResult WriteNewFile(const char* name, std::span<const uint8_t> bytes);
