/*
 * Finds where a score ranks and inserts a record there.
 */
#include "frontend/records/score_rank.h"

#include <utility>

int ScoreRank(ConstScoreTable table, int64_t score) {
    int rank = kScoreEntries;
    for (int i = kScoreEntries - 1; i >= 0; --i) {
        // Ties pass upward: with every entry at 1000, a score of 1000 ends at rank 0.
        if (score < table[i].score) break;
        rank = i;
    }
    return rank;
}

void InsertScoreRecord(ScoreTable table, const ScoreRecord& record, int rank) {
    // Over the last entry, then up to its place.
    table[kScoreEntries - 1] = record;
    for (int i = kScoreEntries - 1; i > rank; --i) std::swap(table[i], table[i - 1]);
}
