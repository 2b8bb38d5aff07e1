// Score tables for the record tests: tables no default could be mistaken for, and their stored bytes for
// files made by hand.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontend/records/record_keys.h"
#include "frontend/records/score_file.h"
#include "frontend/records/score_record_form.h"

constexpr char kDamaged[] = "Caution!! スコアファイルが壊れています";
constexpr char kCannotSave[] = "Caution!! スコアファイルを保存できません";

using Table = std::array<ScoreRecord, kScoreEntries>;

// A table no default could be mistaken for: every field differs from entry to entry.
inline Table SampleTable() {
    Table table;
    for (int k = 0; k < kScoreEntries; ++k) {
        table[k].score = 9000000000LL - 1000003LL * k;
        for (int i = 0; i < ScoreRecord::kNameLength; ++i) {
            table[k].name[i] = (k + i) % 7 == 0 ? NameChar{} : NameChar{1 + (k + i) % 9, 1 + (k * i) % 3, 0};
            if (table[k].name[i] == NameChar{9, 3, 0}) table[k].name[i] = NameChar{8, 3, 0};
        }
        table[k].activeLevel = 999 - k;
        table[k].passiveLevel = k * 20;
    }
    return table;
}

inline bool SameTables(const Table& a, const Table& b) {
    for (int k = 0; k < kScoreEntries; ++k) {
        if (a[k].score != b[k].score || a[k].activeLevel != b[k].activeLevel ||
            a[k].passiveLevel != b[k].passiveLevel) {
            return false;
        }
        for (int i = 0; i < ScoreRecord::kNameLength; ++i) {
            if (!(a[k].name[i] == b[k].name[i])) return false;
        }
    }
    return true;
}

inline Table DefaultTable() {
    Table table;
    MakeDefaultScoreTable(table);
    return table;
}

// The bytes of a table as the game stores it, for files made by hand. Built from the format's pieces like
// the writer's own loop, so known bytes pin it (AZeroTableStoresEachRecordsKnownKeyInEveryField).
inline std::vector<uint8_t> StoredBytes(const Table& table) {
    std::vector<uint8_t> bytes(kScoreFileSize);
    for (int k = 0; k < kScoreEntries; ++k) {
        ScoreRecord scrambled;
        ScrambleRecord(scrambled, table[k], RecordKey(k));
        RecordToBytes(scrambled, bytes.data() + k * kRecordFileSize);
    }
    return bytes;
}

// A stored table with one bit flipped: the sign bit of the last entry's score.
inline std::vector<uint8_t> FlippedBytes(const Table& table) {
    std::vector<uint8_t> bytes = StoredBytes(table);
    bytes[(kScoreEntries - 1) * kRecordFileSize + 7] ^= 0x80;
    return bytes;
}
