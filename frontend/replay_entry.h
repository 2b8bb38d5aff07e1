// One replay file as the replay list shows it: what the head of the file says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/public_data/score_record.h"
#include "kit/system/date_time.h"

struct ReplayEntry {
    int32_t version = 0;  // kept; the list plays other versions' files all the same
    std::string path;     // handed as it is to the play scene
    ScoreRecord record;   // the play's score, name and levels
    kit::DateTimeRecord date;  // when it was saved
};

// Opens path as a regular file (never through an archive) and reads its head. Nothing for a file that cannot
// be opened as one, ends inside the head or is larger than any replay: it could not be played.
std::optional<ReplayEntry> ReadReplayEntry(const std::string& path);
