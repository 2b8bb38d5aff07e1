// The kit's input calls: the game's input mask from the keyboard and the first game pad, and the test for
// any key at all. Both wait while the window is in the background, and both read the devices as the backend
// holds them for the current frame, so every read within a frame agrees.
#pragma once

#include <cstdint>

#include "kit/input/pad_key_table.h"

namespace kit {

constexpr int KIT_INPUT_PAD1 = 0x0001;  // the low 12 bits choose a pad (1..16), 0 none
constexpr int KIT_INPUT_KEY = 0x1000;   // the keyboard, through the chosen pad's row of the key table
constexpr int KIT_INPUT_KEY_PAD1 = KIT_INPUT_KEY | KIT_INPUT_PAD1;

// Starts reading the devices (the kit's start-up does this); TermInputDevices stops it again.
int InitInputDevices();
void TermInputDevices();

// The mask of the pad and/or keyboard that type chooses. Before the devices are started, the first call
// starts them and gives 0.
uint32_t GetPadInputMask(int type);

// checkType bits: 1 keyboard, 2 pads (4, the mouse, is not read). The lowest kit key code held (Caps Lock,
// Kana and Kanji do not count), else -1 when a pad gives any bit, else 0; -1 when the window is gone.
int CheckAnyInput(int checkType);

// Returns at once while the window is active; otherwise handles window events until it is active again or
// has been closed.
void WaitWhileInactive();

}  // namespace kit
