// Reads a whole file through the file-operation table, the way every kit loader does: open, seek to the
// end, tell, seek back, read one block of the whole size, close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

// Fills out with the file's bytes; false when the file cannot be opened, is larger than maxBytes or
// cannot be read whole.
bool ReadWholeFile(const char* path, std::vector<uint8_t>* out, size_t maxBytes);

}  // namespace kit
