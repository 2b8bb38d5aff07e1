// The stored form of a ScoreRecord, shared by "score.dat" and the replay files: 80 bytes, little-endian,
// every field XORed with a 32-bit key (the 64-bit score with the key sign-extended), then 4 reserved bytes
// that are always 0 and never scrambled.
//
//   offset 0  score (8)   8  five name cells: column, row, page (12 each)   68  activeLevel   72  passiveLevel
//   76 reserved (4)
#pragma once

#include <cstdint>

#include "framework/public_data/score_record.h"

constexpr int kRecordFileSize = 80;

// XORs every field of the record with the key. Doing it twice with one key gives the record back.
void ScrambleRecordInPlace(ScoreRecord& record, uint32_t key);
// out = in scrambled with the key.
void ScrambleRecord(ScoreRecord& out, const ScoreRecord& in, uint32_t key);

// The record's fields as they stand, in the stored byte layout (reserved bytes 0), and back.
void RecordToBytes(const ScoreRecord& record, uint8_t out[kRecordFileSize]);
ScoreRecord RecordFromBytes(const uint8_t in[kRecordFileSize]);
