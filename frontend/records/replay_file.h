// Replay files: a 116-byte head, then 5 bytes per input event, little-endian.
//
//   0    version (4)          XOR ReplayHeaderMask
//   4    the play's record    stored form (score_record_form.h) with the key ReplayKey
//   84   date (6 x 4)         year, month, day, hour, minute, second of the save, each XOR ReplayHeaderMask
//   108  seed (4)             XOR ReplayKey
//   112  event count N (4)    XOR ReplayHeaderMask
//   116  N events             value (4) XOR ReplayKey, then bit index (1) XOR ReplayBitMask
//
// The first event holds the play input's whole mask at the start of the play; every later one the input
// frame at which its bit toggles.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "framework/input.h"
#include "framework/public_data/score_record.h"
#include "kit/system/date_time.h"

constexpr int kReplayHeadSize = 116;
constexpr int kReplayEventSize = 5;

// The play input records its 5 low bits; each flips at most once a frame.
constexpr int kReplayRecordedBits = 5;
// The largest replay read: a day of play at 60 frames a second with every recorded bit flipping in every
// frame, after the start event. Real plays make a few events a second (a busy demo 13) and last minutes;
// at 13 events a second the bound holds over 500 hours of play. A larger file is refused whole, so the
// events read from one file never take more than about 210 MB.
constexpr int64_t kReplayMaxFrames = 24 * 60 * 60 * 60;
constexpr int64_t kReplayMaxFileSize =
    kReplayHeadSize + kReplayEventSize * (1 + kReplayRecordedBits * kReplayMaxFrames);

struct ReplayHead {
    int32_t version = 0;
    ScoreRecord record;
    kit::DateTimeRecord date;
    int32_t seed = 0;
    int32_t eventCount = 0;  // as stored: it may be 0 or below, or promise more events than the file holds
};

// How many names a save tries before it gives up.
constexpr int kReplayNamesTried = 99;

// "replay/YYYYMMDDhhmmss.rep" for a date, and for number 2 and up "replay/YYYYMMDDhhmmss_N.rep", which
// the folder lists after the plain name (the folder must exist).
std::string ReplayFileName(const kit::DateTimeRecord& date, int number = 1);

// Writes a whole replay file at path, over any file there, for tools and tests (the count taken from the
// events, not from the head). On a failed write the partial file is removed; false then.
bool WriteReplayFile(const std::string& path, const ReplayHead& head, const std::deque<InputEvent>& events);
// The save of a finished play: dated now and named after the date, in a file made anew. Where anything
// stands at that name (an earlier save of the same second, a link, a pipe...), the next number is tried,
// up to kReplayNamesTried names; nothing is ever written over or through. A failure is reported in the log,
// with the reason when every name was taken.
bool SaveReplay(int32_t version, const ScoreRecord& record, int32_t seed, const std::deque<InputEvent>& events);

enum class ReplayStatus {
    kRead,       // the head was read; events as far as the file holds them
    kMissing,    // no regular file could be opened
    kShortHead,  // the file ends inside the head: nothing in it can be trusted
    kTooLarge,   // the file is larger than kReplayMaxFileSize: nothing was read
};

// Reads the head, and with events not null appends the events in file order: at most the stored count
// (none when it is 0 or below), and no more than the whole 5-byte events the file holds (a partial last
// event is ignored). Nothing is reserved from the count: memory follows the events read.
ReplayStatus ReadReplay(std::FILE* file, ReplayHead* head, std::deque<InputEvent>* events);
// Opens path as a regular file of the real file system (never an archive), without waiting on a pipe or a
// device at the name, and reads it as ReadReplay does unless it is larger than kReplayMaxFileSize.
ReplayStatus ReadReplayFile(const std::string& path, ReplayHead* head, std::deque<InputEvent>* events);
