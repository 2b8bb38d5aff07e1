// The five constants that scramble the score table and the replay files. Every writer and reader of those
// formats (the game and the tools) takes them from here; files written with other values read as garbage.
// Fixed for good: the stored high scores, saved replays and the demo replays depend on them.
#pragma once

#include <cstdint>

// Key of record 0 of "score.dat"; also the mask of the replay's version, date and event count.
constexpr uint32_t ScoreKeyStart = 0xC5A317E9u;
// Added once per record: record k of "score.dat" is scrambled with ScoreKeyStart + k * ScoreKeyStep.
constexpr uint32_t ScoreKeyStep = 0x2D6B4F93u;
// Masks a replay's version, date fields and event count.
constexpr uint32_t ReplayHeaderMask = ScoreKeyStart;
// Key of a replay's score record, its seed and every event's frame value.
constexpr uint32_t ReplayKey = 0xB4E16C2Du;
// Masks every event's bit index.
constexpr uint8_t ReplayBitMask = 0xA7u;

// The key of record k of "score.dat", computed modulo 2^32.
constexpr uint32_t RecordKey(uint32_t k) { return ScoreKeyStart + k * ScoreKeyStep; }
