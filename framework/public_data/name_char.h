// One letter cell of a player's name: the letter's place in the letter grid, counted from 1.
#pragma once

#include <cstdint>

struct NameChar {
    int32_t column = 0;  // grid column + 1; 0 is an empty cell
    int32_t row = 0;     // grid row + 1
    int32_t page = 0;    // always 0

    bool operator==(const NameChar&) const = default;
};
