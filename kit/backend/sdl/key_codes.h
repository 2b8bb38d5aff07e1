// The keyboard by physical key: SDL's scan codes translated into the kit's key codes (the classic PC
// scan-code numbers, with 0x80 added for the keys of the extended block, e.g. 0x2C Z, 0xC8 the up arrow).
// The keypad keys keep their codes whatever Num Lock says.
#pragma once

#include <SDL_scancode.h>

namespace kit {

// The kit key code of a key, or 0 for a key the kit does not know.
int KitKeyCode(SDL_Scancode scancode);

}  // namespace kit
