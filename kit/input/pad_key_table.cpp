#include "kit/input/pad_key_table.h"

namespace kit {

const int32_t PadKeyTable[kPadKeyRows][kPadKeyBits][kPadKeysPerBit] = {
    {
        {0x50, 0xD0},  // down: keypad 2, down arrow
        {0x4B, 0xCB},  // left: keypad 4, left arrow
        {0x4D, 0xCD},  // right: keypad 6, right arrow
        {0x48, 0xC8},  // up: keypad 8, up arrow
        {0x2C},        // button 1: Z
        {0x2D},        // button 2: X
        {0x2E},        // button 3: C
        {0x1E},        // button 4: A
        {0x1F},        // button 5: S
        {0x20},        // button 6: D
        {0x10},        // button 7: Q
        {0x11},        // button 8: W
        {0x01},        // button 9: Escape
        {0x39},        // button 10: Space
    },
};

uint32_t PadMask(const PadState& pad) {
    uint32_t mask = 0;
    if (pad.stickY > kStickDeadZone || pad.dpadDown) mask |= PAD_INPUT_DOWN;
    if (pad.stickX < -kStickDeadZone || pad.dpadLeft) mask |= PAD_INPUT_LEFT;
    if (pad.stickX > kStickDeadZone || pad.dpadRight) mask |= PAD_INPUT_RIGHT;
    if (pad.stickY < -kStickDeadZone || pad.dpadUp) mask |= PAD_INPUT_UP;
    for (int i = 0; i < kPadButtons; ++i) {
        if (pad.buttons & (1u << i)) mask |= 1u << (kFirstButtonBit + i);
    }
    return mask;
}

uint32_t KeyboardMask(int row, const DeviceState& devices) {
    if (row < 0 || row >= kPadKeyRows) return 0;
    uint32_t mask = 0;
    for (int bit = 0; bit < kPadKeyBits; ++bit) {
        for (int32_t code : PadKeyTable[row][bit]) {
            if (code > 0 && code < 256 && devices.keys[code]) mask |= 1u << bit;
        }
    }
    return mask;
}

void HoldForMask(uint32_t mask, DeviceState& out) {
    for (int bit = 0; bit < kPadKeyBits; ++bit) {
        if (!(mask & (1u << bit))) continue;
        const int32_t code = PadKeyTable[0][bit][0];
        if (code > 0) {
            out.keys[code] = 1;
        } else if (bit >= kFirstButtonBit && bit < kFirstButtonBit + kPadButtons) {
            out.pad.connected = true;
            out.pad.buttons |= 1u << (bit - kFirstButtonBit);
        }
    }
}

}  // namespace kit
