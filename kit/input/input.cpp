/*
 * Turns the backend's device reads into the game's input mask and an any-key test. A file-wide
 * flag records whether the devices are started, and GetPadInputMask starts them lazily. Both
 * readers first wait out an inactive window.
 */
#include "kit/input/input.h"

#include "kit/backend/backend.h"
#include "kit/system/sleep.h"

namespace kit {
namespace {

constexpr int kPadNumberBits = 0x0FFF;
constexpr int kCheckKeyboard = 1;
constexpr int kCheckPads = 2;
constexpr int kInactivePollMilliseconds = 10;
// Keys held as a state rather than pressed: they never count as input.
constexpr int kCapsLock = 0x3A;
constexpr int kKana = 0x70;
constexpr int kKanji = 0x94;

bool devicesStarted = false;

}  // namespace

int InitInputDevices() {
    devicesStarted = true;
    return 0;
}

void TermInputDevices() { devicesStarted = false; }

void WaitWhileInactive() {
    Backend& backend = GetBackend();
    while (!backend.WindowActive() && !backend.WindowClosed()) {
        backend.PumpEvents();
        // Sleeps only when pumping events did not reactivate the window, so a return to focus is
        // seen at once.
        if (!backend.WindowActive()) Sleep(kInactivePollMilliseconds);
    }
}

uint32_t GetPadInputMask(int type) {
    WaitWhileInactive();
    Backend& backend = GetBackend();
    if (!devicesStarted) {
        // Starting here still gives 0 for this call; the devices are read from the next call on.
        if (!backend.WindowClosed()) InitInputDevices();
        return 0;
    }
    DeviceState devices;
    backend.ReadDevices(devices);
    const int pad = type & kPadNumberBits;
    uint32_t mask = 0;
    if (pad == 1 && devices.pad.connected) mask |= PadMask(devices.pad);
    // Pad number 0 maps to row 0, as pad 1 does, so a keyboard-only type reads pad 1's keys; pad n
    // reads row n - 1.
    if (type & KIT_INPUT_KEY) mask |= KeyboardMask(pad == 0 ? 0 : pad - 1, devices);
    return mask;
}

int CheckAnyInput(int checkType) {
    Backend& backend = GetBackend();
    if (backend.WindowClosed()) return -1;
    WaitWhileInactive();
    DeviceState devices;
    backend.ReadDevices(devices);
    if (checkType & kCheckKeyboard) {
        for (int code = 0; code < 256; ++code) {
            if (code == kCapsLock || code == kKana || code == kKanji) continue;
            if (devices.keys[code]) return code;
        }
    }
    if ((checkType & kCheckPads) && devices.pad.connected && PadMask(devices.pad) != 0) return -1;
    return 0;
}

}  // namespace kit
