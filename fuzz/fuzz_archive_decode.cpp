// Packed entries: the head's sizes and the tokens are all the fuzzer's. Output capacity is the head's unpacked
// size (kept small), so every check against both buffers is reached.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "archive/packed_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int64_t unpacked = DecodeArchiveData(data, size, nullptr, 0);
    if (unpacked < 0 || unpacked > (1 << 20)) return 0;
    std::vector<uint8_t> out(static_cast<size_t>(unpacked) + 1);
    DecodeArchiveData(data, size, out.data(), static_cast<size_t>(unpacked));
    // A capacity other than the head's is always refused.
    if (unpacked > 0 && DecodeArchiveData(data, size, out.data(), static_cast<size_t>(unpacked) - 1) >= 0) {
        __builtin_trap();
    }
    return 0;
}
