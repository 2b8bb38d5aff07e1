// Hostile "score.dat" files: the reader takes a whole, sound table or the built-in one, and never reads
// outside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "frontend/records/score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static uint8_t empty;
    std::FILE* file = fmemopen(size ? const_cast<uint8_t*>(data) : &empty, size, "rb");
    if (!file) return 0;
    ScoreRecord table[kScoreEntries];
    const ScoreFileStatus status = ReadScoreTable(file, table);
    std::fclose(file);
    if (status == ScoreFileStatus::kRead && size < static_cast<size_t>(kScoreFileSize)) __builtin_trap();
    for (const ScoreRecord& entry : table) {
        if (entry.score < 0 || entry.activeLevel < 0 || entry.passiveLevel < 0) __builtin_trap();
        for (const NameChar& cell : entry.name) {
            if (cell.column < 0 || cell.column > 9 || cell.row < 0 || cell.row > 3) __builtin_trap();
        }
    }
    return 0;
}
