#include "framework/input.h"

#include "kit/input/input.h"

namespace ZUV {

Input::Input(int32_t recordBitCount, bool record)
    : current(kit::GetPadInputMask(kKeyboardAndPad1)),
      previous(current),
      anyInput(kit::CheckAnyInput(kCheckAllDevices)),
      previousAnyInput(anyInput),
      recordBitCount(recordBitCount),
      recording(record ? 1 : 0) {
    for (int i = 0; i < kHeldBits; ++i) bitMasks[i] = 1u << i;
}

void Input::Update() {
    // The first update of a live input notes the mask it started with; a recording begins with it.
    if (!replaying && events.empty()) events.push_back(InputEvent{previous, 0});

    if (replaying) {
        PlayBackEvents();
    } else {
        previous = current;
        previousAnyInput = anyInput;
        current = kit::GetPadInputMask(inputType);
        anyInput = kit::CheckAnyInput(kCheckAllDevices);
    }

    for (int i = 0; i < kHeldBits; ++i) {
        holdFrames[i] = (current & bitMasks[i]) ? static_cast<uint16_t>(holdFrames[i] + 1) : 0;
    }
    // Wraps from 32767 to -32768 like the 16-bit counter it is.
    anyHoldFrames = current ? static_cast<int16_t>(static_cast<uint16_t>(anyHoldFrames) + 1) : 0;

    if (recording) RecordChanges();
    ++frame;
}

void Input::PlayBackEvents() {
    // The first event is the start mask, taken at frame 0 before that frame's changes.
    if (frame == 0 && !events.empty()) {
        current = previous = events.front().value;
        events.pop_front();
    }
    previous = current;
    while (!events.empty() && events.front().value == frame) {
        current ^= 1u << (events.front().bit & 31);
        events.pop_front();
    }
}

void Input::RecordChanges() {
    for (int32_t i = 0; i < recordBitCount && i < 32; ++i) {
        if ((previous ^ current) & (1u << i)) events.push_back(InputEvent{frame, static_cast<uint8_t>(i)});
    }
}

}  // namespace ZUV
