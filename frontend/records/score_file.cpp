#include "frontend/records/score_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <functional>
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
constexpr char kUnlockedMessage[] =
    "score.dat is saved without the lock on its folder, which another instance held for 3 seconds: the table "
    "on disk is read again just before it is replaced\n";
constexpr char kTooLargeToCopyMessage[] =
    "score.dat was refused, and is not written over: this folder cannot give it a second name, and it is too "
    "large to copy (over 1 MiB)\n";
constexpr char kKeptChangingMessage[] =
    "score.dat changed each time, 5 times, between its read and its save (another instance saving): it is not "
    "saved\n";

// A refused table is kept by a second name of the same file; only where the folder's file system has no
// such names is it copied, and the table the game writes is 3,840 bytes: a larger file is not one of ours.
constexpr off_t kLargestRefusedCopy = 1 << 20;
// Each try but the first follows another save that replaced the table between our read and our replace.
constexpr int kLongestSaveTries = 5;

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

// Before a table that was refused is written over, it is kept beside it: the player's entries in it may
// still be mended by hand.
bool KeepRefusedTable() {
    const std::optional<std::string> kept = KeepUnderFreeName(kScoreFileName, kRefusedCopyName, kLargestRefusedCopy);
    if (kept) {
        kit::AppLogAdd(kKeptMessage, kept->c_str());
    } else if (errno == EEXIST) {
        kit::AppLogAdd("%s", kNoCopyNameMessage);
    } else if (errno == EFBIG) {
        kit::AppLogAdd("%s", kTooLargeToCopyMessage);
    }
    return kept.has_value();
}

enum class SaveResult { kSaved, kFailed, kChangedMeanwhile };

// Writes the table over what was found at the name; a file that cannot be read is left alone, since
// nothing of it could be kept. Just before the old file gives way, unchanged tells whether it still holds
// what was found; when not, nothing is written and nothing said.
SaveResult WriteOver(ConstScoreTable table, const Found& found, const std::function<bool()>& unchanged) {
    if (found.status == ScoreFileStatus::kUnreadable) {
        kit::LogAddOnce(kUnreadableMessage);
    } else {
        const bool refused = Refused(found);
        bool changed = false;
        if (ReplaceFile(kScoreFileName, kTemporaryName, ToStoredBytes(table), [&] {
                changed = !unchanged();
                return !changed && (!refused || KeepRefusedTable());
            })) {
            return SaveResult::kSaved;
        }
        if (changed) return SaveResult::kChangedMeanwhile;
    }
    kit::AppLogAdd("%s", kCannotSaveMessage);
    return SaveResult::kFailed;
}

// Whether "score.dat" still holds what was found in it (foundTable, when a table was read).
bool StillAsFound(const Found& found, ConstScoreTable foundTable) {
    Table now;
    const Found again = ReadStoredTable(now);
    return again.status == found.status && again.empty == found.empty &&
           (found.status != ScoreFileStatus::kRead || ToStoredBytes(now) == ToStoredBytes(foundTable));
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
    return WriteOver(table, ReadStoredTable(found), [] { return true; }) == SaveResult::kSaved;
}

// The lock keeps saves of instances that wait for each other apart. A save that waited for it in vain
// (its holder stuck, or on a disk slow enough to take longer than the wait) goes on unguarded; then either
// save may replace the table between the other's read and its replace, and that one reads again and puts
// its entry into what it finds, so that neither entry is lost.
bool SaveScoreTable(ScoreTable table, ConstScoreTable tableRead, const ScoreRecord* added) {
    const FolderLock lock;
    if (!lock.held) kit::AppLogAdd("%s", kUnlockedMessage);
    for (int tries = 0; tries < kLongestSaveTries; ++tries) {
        Table onDisk;
        const Found found = ReadStoredTable(onDisk);
        Table saved;
        std::copy(table.begin(), table.end(), saved.begin());
        const char* said = nullptr;
        if (found.status == ScoreFileStatus::kRead && ToStoredBytes(onDisk) != ToStoredBytes(tableRead)) {
            const int rank = added ? ScoreRank(onDisk, added->score) : kScoreEntries;
            saved = onDisk;
            if (rank == kScoreEntries) {  // nothing to add: the table found is kept as it is, not written again
                kit::AppLogAdd("%s", added ? kNotRankedOnDiskMessage : kKeptOnDiskMessage);
                std::copy(saved.begin(), saved.end(), table.begin());
                return true;
            }
            InsertScoreRecord(saved, *added, rank);
            said = kAddedOnDiskMessage;
        }
        const SaveResult result = WriteOver(saved, found, [&] { return StillAsFound(found, onDisk); });
        if (result == SaveResult::kChangedMeanwhile) continue;
        if (result == SaveResult::kFailed) return false;
        if (said) kit::AppLogAdd("%s", said);
        std::copy(saved.begin(), saved.end(), table.begin());
        return true;
    }
    kit::AppLogAdd("%s%s", kKeptChangingMessage, kCannotSaveMessage);
    return false;
}
