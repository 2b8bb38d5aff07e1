// One entry of the high-score table, also the record of the play a replay holds.
#pragma once

#include <cstdint>

#include "framework/public_data/name_char.h"

struct ScoreRecord {
    static constexpr int kNameLength = 5;

    int64_t score = 0;
    NameChar name[kNameLength];
    int32_t activeLevel = 0;
    int32_t passiveLevel = 0;
};
