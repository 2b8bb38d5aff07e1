#include "frontend/records/score_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "frontend/records/file_holder.h"
#include "frontend/records/record_keys.h"
#include "frontend/records/safe_write.h"
#include "frontend/records/score_record_form.h"
#include "kit/system/log.h"
#include "kit/system/regular_file.h"

namespace {

static_assert(kScoreFileSize == kScoreEntries * kRecordFileSize);

constexpr char kTemporaryName[] = "score.dat.tmp";
constexpr char kRefusedCopyName[] = "score.dat.refused";
constexpr char kDamagedMessage[] = "Caution!! スコアファイルが壊れています\n";
constexpr char kCannotSaveMessage[] = "Caution!! スコアファイルを保存できません\n";
constexpr char kKeptMessage[] = "score.dat could not be read, and is kept as %s before it is written over\n";

// The cell of the letter grid that stands for the END button of name entry, never part of a name.
constexpr NameChar kEndCell{9, 3, 0};

bool SoundCell(const NameChar& cell) {
    if (cell.column == 0) return true;  // an empty cell
    if (cell.column < 1 || cell.column > 9 || cell.row < 1 || cell.row > 3 || cell.page != 0) return false;
    return !(cell.column == kEndCell.column && cell.row == kEndCell.row);
}

bool SoundRecord(const ScoreRecord& record) {
    if (record.score < 0 || record.activeLevel < 0 || record.passiveLevel < 0) return false;
    for (const NameChar& cell : record.name) {
        if (!SoundCell(cell)) return false;
    }
    return true;
}

// Before a table that was refused is written over, it is copied beside it: the player's entries in it
// may still be mended by hand. An empty file holds nothing to keep.
bool KeepRefusedTable() {
    {
        FileHolder holder(kit::OpenRegularFile(kScoreFileName));
        std::array<ScoreRecord, kScoreEntries> table;
        const ScoreFileStatus status = ReadScoreTable(holder.fp, table);
        struct stat info;
        if (status == ScoreFileStatus::kRead || status == ScoreFileStatus::kMissing ||
            (fstat(fileno(holder.fp), &info) == 0 && info.st_size == 0)) {
            return true;
        }
    }
    const std::optional<std::string> kept = CopyToFreeName(kScoreFileName, kRefusedCopyName);
    if (kept) kit::AppLogAdd(kKeptMessage, kept->c_str());
    return kept.has_value();
}

}  // namespace

void MakeDefaultScoreTable(ScoreTable table) {
    constexpr NameChar kVorla[ScoreRecord::kNameLength] = {{4, 3, 0}, {6, 2, 0}, {9, 2, 0}, {3, 2, 0}, {1, 1, 0}};
    for (int k = 0; k < kScoreEntries; ++k) {
        ScoreRecord& entry = table[k];
        entry.score = 48000 - 1000 * k;
        for (int i = 0; i < ScoreRecord::kNameLength; ++i) entry.name[i] = kVorla[i];
        entry.activeLevel = 48 - k;
        entry.passiveLevel = 48 - k;
    }
}

ScoreFileStatus ReadScoreTable(std::FILE* file, ScoreTable table) {
    ScoreFileStatus status = ScoreFileStatus::kMissing;
    if (file) {
        std::array<uint8_t, kScoreFileSize> bytes;
        status = ScoreFileStatus::kShort;
        if (std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size()) {
            std::array<ScoreRecord, kScoreEntries> read;
            status = ScoreFileStatus::kRead;
            for (int k = 0; k < kScoreEntries; ++k) {
                read[k] = RecordFromBytes(bytes.data() + k * kRecordFileSize);
                ScrambleRecordInPlace(read[k], RecordKey(static_cast<uint32_t>(k)));
                if (!SoundRecord(read[k])) status = ScoreFileStatus::kDamaged;
            }
            if (status == ScoreFileStatus::kRead) {
                std::copy(read.begin(), read.end(), table.begin());
                return status;
            }
        }
    }
    MakeDefaultScoreTable(table);
    return status;
}

ScoreFileStatus ReadScoreFile(ScoreTable table) {
    FileHolder holder(kit::OpenRegularFile(kScoreFileName));
    const ScoreFileStatus status = ReadScoreTable(holder.fp, table);
    if (status == ScoreFileStatus::kDamaged) kit::LogAddOnce(kDamagedMessage);
    return status;
}

bool WriteScoreFile(ConstScoreTable table) {
    std::array<uint8_t, kScoreFileSize> bytes;
    for (int k = 0; k < kScoreEntries; ++k) {
        ScoreRecord scrambled;
        ScrambleRecord(scrambled, table[k], RecordKey(static_cast<uint32_t>(k)));
        RecordToBytes(scrambled, bytes.data() + k * kRecordFileSize);
    }

    if (ReplaceFile(kScoreFileName, kTemporaryName, bytes, KeepRefusedTable)) return true;
    kit::AppLogAdd("%s", kCannotSaveMessage);
    return false;
}
