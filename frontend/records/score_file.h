// "score.dat": the high-score table in the working folder. Exactly 48 records in the stored form (see
// score_record_form.h), entry 0 (the best) first, record k scrambled with RecordKey(k); no header, count or
// checksum.
#pragma once

#include <cstdio>
#include <span>

#include "framework/public_data/score_record.h"

constexpr int kScoreEntries = 48;
constexpr int kScoreFileSize = kScoreEntries * 80;
constexpr char kScoreFileName[] = "score.dat";

using ScoreTable = std::span<ScoreRecord, kScoreEntries>;
using ConstScoreTable = std::span<const ScoreRecord, kScoreEntries>;

// The built-in table: entry k scores 48000 - 1000 k, both levels 48 - k, every name "VORLA".
void MakeDefaultScoreTable(ScoreTable table);

enum class ScoreFileStatus {
    kRead,        // the table is the file's
    kMissing,     // nothing is at the name (a link to nothing counts as nothing)
    kUnreadable,  // something is at the name, but no regular file could be opened and read there: a file the
                  // permissions keep from us, a folder, a pipe or a device (which is never read)
    kShort,       // the file ends before its 48th whole record
    kDamaged,     // a record our writer never makes: a negative score or level, a name cell off the letter grid
};

// Reads a table from a stream (null: no file, kMissing). Only a whole, sound table is taken; on any other
// status the table is the built-in one. Bytes after the 48th record are not read.
ScoreFileStatus ReadScoreTable(std::FILE* file, ScoreTable table);
// Reads "score.dat" so. A table that is there but cannot be read, and one refused as short (but not empty)
// or damaged, is reported in the log, once a run however often it is read.
ScoreFileStatus ReadScoreFile(ScoreTable table);

// Replaces "score.dat" with the table (see ReplaceFile: a temporary file of this save's own renamed over
// the old one, or a write in place where the folder takes no new file; a link at the name is never written
// through, nor a file with other names: the rename replaces the name itself, and a write in place leaves
// them alone). A "score.dat" that is read-only, that cannot be read or that is not a regular file is not
// replaced. One that the reader refuses is first kept as "score.dat.refused" (or the next free
// "score.dat.refused.N"): a second name of the same file, or where the folder has none a copy of at most
// 1 MiB; the log names it. Where it cannot be kept it is not replaced, and the log says why when every name
// is taken or the file is too large to copy. On any failure the log says so and the result is false.
bool WriteScoreFile(ConstScoreTable table);

// Saves the table after a play: table is tableRead (the table read before the play) with added put in by
// the ranking's rule (see score_rank.h), or as it was when added is null. The save holds a lock on the
// working folder (see FolderLock), so that instances saving at once each find the other's entry. When
// "score.dat" now holds a sound table other than tableRead (another instance saved, or the file was put
// back), added goes into that table instead and the log says so; where added does not rank in it (or is
// null), that table is kept as it was found, not written. A refused one is kept as WriteScoreFile keeps it.
// Just before the old file gives way the save reads it again: when another save replaced it meanwhile (one
// that stopped waiting for the lock, or that the lock could not hold off), this save starts again from the
// new table, at most 5 times. table ends as the table saved or kept, or as it was when nothing was saved.
bool SaveScoreTable(ScoreTable table, ConstScoreTable tableRead, const ScoreRecord* added);
