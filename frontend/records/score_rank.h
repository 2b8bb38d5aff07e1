// The ranking's rule, shared by name entry and the save of the table: where a score takes its place in the
// table and how a record is put there.
#pragma once

#include <cstdint>

#include "frontend/records/score_file.h"

// The place a score takes, 0 (the best) to 47: an equal score goes above the entries it equals.
// kScoreEntries when it is below the last entry.
int ScoreRank(ConstScoreTable table, int64_t score);

// Puts the record in at rank (0 to 47): the entries below it move down one, the last one drops out.
void InsertScoreRecord(ScoreTable table, const ScoreRecord& record, int rank);
