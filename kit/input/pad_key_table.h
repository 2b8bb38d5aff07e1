// What the keyboard and the first game pad mean to the game: the 32-bit input mask. Bits 0-3 are the
// directions, bits 4-27 the pad's buttons 1-24; the keyboard table gives every bit of pad 1 up to four keys
// (by kit key code), and both arrows and keypad keys give the directions.
#pragma once

#include <cstdint>

#include "kit/backend/backend.h"

namespace kit {

constexpr uint32_t PAD_INPUT_DOWN = 0x1;
constexpr uint32_t PAD_INPUT_LEFT = 0x2;
constexpr uint32_t PAD_INPUT_RIGHT = 0x4;
constexpr uint32_t PAD_INPUT_UP = 0x8;
constexpr uint32_t PAD_INPUT_1 = 0x10;  // pad button n is 0x10 << (n - 1)
constexpr uint32_t PAD_INPUT_2 = 0x20;

constexpr int kPadKeyRows = 16;    // pads 1..16
constexpr int kPadKeyBits = 32;
constexpr int kPadKeysPerBit = 4;  // codes of 0 and below are empty
constexpr int kPadButtons = PadState::kMaxButtons;
constexpr int kFirstButtonBit = 4;

// Key codes per pad, bit and slot; only pad 1's row has keys.
extern const int32_t PadKeyTable[kPadKeyRows][kPadKeyBits][kPadKeysPerBit];

// A stick deflection counts as a direction beyond a third of the full travel.
constexpr int kStickDeadZone = 32767 / 3;

// The bits of a pad: stick (beyond the dead zone) and D-pad as directions, buttons 1-24 as bits 4-27.
uint32_t PadMask(const PadState& pad);
// The bits whose keys in the given row (0 for pad 1) are held.
uint32_t KeyboardMask(int row, const DeviceState& devices);
// Holds, for every set bit, the first key pad 1's row gives it, or the pad button for bits without a key.
void HoldForMask(uint32_t mask, DeviceState& out);

}  // namespace kit
