#include "frontend/records/score_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "frontend/records/file_holder.h"
#include "frontend/records/folder_lock.h"
#include "frontend/records/record_keys.h"
#include "frontend/records/safe_write.h"
#include "frontend/records/score_rank.h"
#include "frontend/records/score_record_form.h"
#include "kit/system/log.h"
#include "kit/system/regular_file.h"

namespace {

static_assert(kScoreFileSize == kScoreEntries * kRecordFileSize);

using Table = std::array<ScoreRecord, kScoreEntries>;
using StoredBytes = std::array<uint8_t, kScoreFileSize>;

constexpr char kTemporaryName[] = "score.dat.tmp";
constexpr char kRefusedCopyName[] = "score.dat.refused";
constexpr char kDamagedMessage[] = "Caution!! スコアファイルが壊れています\n";
constexpr char kCannotSaveMessage[] = "Caution!! スコアファイルを保存できません\n";
constexpr char kUnreadableMessage[] =
    "score.dat is there but cannot be read: the built-in table is shown, and score.dat is not saved over\n";
constexpr char kKeptMessage[] = "score.dat was refused, and is kept as %s before it is written over\n";
constexpr char kNoCopyNameMessage[] =
    "score.dat was refused, and is not written over: every name for a copy of it, score.dat.refused to "
    "score.dat.refused.999, is taken\n";
constexpr char kAddedOnDiskMessage[] =
    "score.dat changed since it was read (another instance saved, or it was put back): the new entry is put "
    "into the table found there\n";
constexpr char kKeptOnDiskMessage[] =
    "score.dat changed since it was read (another instance saved, or it was put back): the table found there "
    "is kept\n";
constexpr char kNotRankedOnDiskMessage[] =
    "score.dat changed since it was read (another instance saved, or it was put back): the new entry does not "
    "rank in the table found there, which is kept as it is\n";
constexpr char kUnlockedMessage[] = "score.dat is saved without the lock on its folder, which could not be taken\n";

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

StoredBytes ToStoredBytes(ConstScoreTable table) {
    StoredBytes bytes;
    for (int k = 0; k < kScoreEntries; ++k) {
        ScoreRecord scrambled;
        ScrambleRecord(scrambled, table[k], RecordKey(static_cast<uint32_t>(k)));
        RecordToBytes(scrambled, bytes.data() + k * kRecordFileSize);
    }
    return bytes;
}

// What "score.dat" holds. An empty file is short, but holds nothing worth keeping or reporting.
struct Found {
    ScoreFileStatus status;
    bool empty;
};

Found ReadStoredTable(ScoreTable table) {
    FileHolder holder(kit::OpenRegularFile(kScoreFileName));
    struct stat info;
    if (!holder.opened) {
        const bool missing = stat(kScoreFileName, &info) != 0 && errno == ENOENT;
        MakeDefaultScoreTable(table);
        return {missing ? ScoreFileStatus::kMissing : ScoreFileStatus::kUnreadable, true};
    }
    const bool empty = fstat(fileno(holder.fp), &info) == 0 && info.st_size == 0;
    return {ReadScoreTable(holder.fp, table), empty};
}

bool Refused(const Found& found) {
    return found.status == ScoreFileStatus::kDamaged || (found.status == ScoreFileStatus::kShort && !found.empty);
}

// Before a table that was refused is written over, it is copied beside it: the player's entries in it
// may still be mended by hand.
bool KeepRefusedTable() {
    const std::optional<std::string> kept = CopyToFreeName(kScoreFileName, kRefusedCopyName);
    if (kept) {
        kit::AppLogAdd(kKeptMessage, kept->c_str());
    } else if (errno == EEXIST) {
        kit::AppLogAdd("%s", kNoCopyNameMessage);
    }
    return kept.has_value();
}

// Writes the table over what was found at the name; a file that cannot be read is left alone, since
// nothing of it could be kept.
bool WriteOver(ConstScoreTable table, const Found& found) {
    if (found.status == ScoreFileStatus::kUnreadable) {
        kit::LogAddOnce(kUnreadableMessage);
    } else {
        const bool refused = Refused(found);
        if (ReplaceFile(kScoreFileName, kTemporaryName, ToStoredBytes(table),
                        [refused] { return !refused || KeepRefusedTable(); })) {
            return true;
        }
    }
    kit::AppLogAdd("%s", kCannotSaveMessage);
    return false;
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
    const Found found = ReadStoredTable(table);
    if (found.status == ScoreFileStatus::kUnreadable) kit::LogAddOnce(kUnreadableMessage);
    if (Refused(found)) kit::LogAddOnce(kDamagedMessage);
    return found.status;
}

bool WriteScoreFile(ConstScoreTable table) {
    Table found;
    return WriteOver(table, ReadStoredTable(found));
}

bool SaveScoreTable(ScoreTable table, ConstScoreTable tableRead, const ScoreRecord* added) {
    const FolderLock lock;
    if (!lock.held) kit::AppLogAdd("%s", kUnlockedMessage);
    Table onDisk;
    const Found found = ReadStoredTable(onDisk);
    if (found.status != ScoreFileStatus::kRead || ToStoredBytes(onDisk) == ToStoredBytes(tableRead)) {
        return WriteOver(table, found);
    }
    // A sound table with nothing to add is kept as it was found, not written again.
    const int rank = added ? ScoreRank(onDisk, added->score) : kScoreEntries;
    if (rank < kScoreEntries) {
        InsertScoreRecord(onDisk, *added, rank);
        if (!WriteOver(onDisk, found)) return false;
    }
    kit::AppLogAdd("%s", rank < kScoreEntries ? kAddedOnDiskMessage : added ? kNotRankedOnDiskMessage : kKeptOnDiskMessage);
    std::copy(onDisk.begin(), onDisk.end(), table.begin());
    return true;
}
