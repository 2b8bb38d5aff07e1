// Scripted devices for headless runs and tests: which keys and pad controls are held in every frame, and
// when the window closes. Frames are counted by flips from 0, so every read within one frame sees one state.
//
// The script is text, one command per line; "#" starts a comment, blank lines are skipped, names are not
// case-sensitive, and frame numbers never go down from one line to the next:
//
//   <frame> hold NAME...      the named keys / pad controls are held from this frame on
//   <frame> release NAME...   they are let go from this frame on ("release all" lets go of everything)
//   <frame> stick X Y         the pad's left stick stands at X, Y (-32768..32767, right and down positive)
//   <frame> close             the window closes once this many frames have been flipped (once per script)
//
// Keys: A-Z, 0-9, UP DOWN LEFT RIGHT, KP2 KP4 KP6 KP8 (keypad), ESC, SPACE, RETURN, F10, CAPSLOCK, or any
// kit key code written as 0xNN. Pad: BUTTON1 .. BUTTON24, DPAD_UP DPAD_DOWN DPAD_LEFT DPAD_RIGHT. A script
// that names any pad control or moves the stick has the pad connected in every frame.
//
//   # hold right for a second while firing, then pause
//   0    hold RIGHT Z
//   60   release RIGHT
//   61   release Z
//   100  hold X
//   101  release X
//   300  close
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/backend/backend.h"

namespace kit {

class InputScript {
public:
    // The largest script file read.
    static constexpr size_t kMaxBytes = size_t{16} << 20;

    // Reads and parses a script file: a regular file (never a folder, a pipe or a device) of at most
    // kMaxBytes. On failure error tells why, or the line and what is wrong.
    static bool Load(const std::string& path, InputScript* out, std::string* error);
    static bool Parse(const std::string& text, InputScript* out, std::string* error);

    // The devices in a frame (counted by flips, from 0).
    void StateAt(int64_t frame, DeviceState& out) const;
    // The number of flipped frames after which the window closes; -1: never.
    int64_t CloseFrame() const { return closeFrame_; }

private:
    struct Held {
        std::bitset<256> keys;
        uint32_t buttons = 0;  // bit i: pad button i + 1
        uint8_t dpad = 0;      // bits: up, down, left, right
        int16_t stickX = 0;
        int16_t stickY = 0;
    };
    // The state from a frame on, until the next change.
    struct Change {
        int64_t frame;
        Held held;
    };

    std::vector<Change> changes_;
    bool padConnected_ = false;
    int64_t closeFrame_ = -1;
};

}  // namespace kit
