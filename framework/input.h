// The input object: reads the device mask once per frame, keeps the current and previous masks and how long
// input has been held, and records the changes of its low bits as events or plays such events back instead
// of reading the devices. Replays are a recording of the play input fed back to it.
#pragma once

#include <cstdint>
#include <deque>

// One recorded change: the frame at which a bit flips. The first event of a recording is different: its
// value is the whole mask at the start and its bit is not used.
struct InputEvent {
    uint32_t value = 0;
    uint8_t bit = 0;

    bool operator==(const InputEvent&) const = default;
};

namespace ZUV {

class Input {
public:
    static constexpr int kKeyboardAndPad1 = 0x1001;
    static constexpr int kCheckAllDevices = 7;  // keyboard, pads and mouse
    static constexpr int kHeldBits = 24;

    // recordBitCount: how many low bits a recording keeps (5 for the play, 16 for menus).
    Input(int32_t recordBitCount, bool record);

    // Once per frame, before the frame's logic reads the input.
    void Update();

    uint32_t current;
    uint32_t previous;
    int32_t anyInput;
    int32_t previousAnyInput;
    int32_t inputType = kKeyboardAndPad1;
    uint16_t holdFrames[kHeldBits] = {};  // consecutive updates with the bit set
    uint32_t bitMasks[kHeldBits];
    int16_t anyHoldFrames = 0;  // consecutive updates with any bit set
    uint32_t frame = 0;         // updates done so far
    int32_t recordBitCount;
    uint8_t replaying = 0;
    uint8_t recording;
    std::deque<InputEvent> events;

private:
    void PlayBackEvents();
    void RecordChanges();
};

}  // namespace ZUV
