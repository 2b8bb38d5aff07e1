/*
 * Keeps at most one device open. It is the first joystick SDL lists, opened as a game controller
 * when SDL has a mapping for it and as a raw joystick otherwise. The device's instance id is kept
 * so that removal events for other devices are ignored. Removing our device closes it and opens
 * whichever device now comes first. Read clears the state and fills it from whichever handle is
 * open.
 */
#include "kit/backend/sdl/game_pad.h"

#include <algorithm>

namespace kit {

namespace {

// Pad button i + 1 of a mapped pad is this controller button.
constexpr SDL_GameControllerButton kButtons[] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_GUIDE,      SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,    SDL_CONTROLLER_BUTTON_PADDLE2,    SDL_CONTROLLER_BUTTON_PADDLE3,
    SDL_CONTROLLER_BUTTON_PADDLE4,    SDL_CONTROLLER_BUTTON_TOUCHPAD,
};
// ... and the triggers follow them.
constexpr SDL_GameControllerAxis kTriggers[] = {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
// A trigger counts as a held button once its axis exceeds 16383, half of its range.
constexpr Sint16 kTriggerHeld = 32767 / 2;
// Each entry takes one bit of the 32-bit buttons field: 17 buttons and 2 triggers make 19, within
// the 24 that PadState allows.
static_assert(std::size(kButtons) + std::size(kTriggers) <= PadState::kMaxButtons);

}  // namespace

void GamePad::OpenFirst() {
    // Returns early while a device is held, so plugging in a second pad does not replace the
    // first.
    if (controller_ || joystick_) return;
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        // A controller that fails to open falls through and is opened as a plain joystick at the
        // same index.
        if (SDL_IsGameController(index)) {
            controller_ = SDL_GameControllerOpen(index);
            if (controller_) {
                id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
                return;
            }
        }
        // A device that opens neither way is skipped, and the next index is tried.
        joystick_ = SDL_JoystickOpen(index);
        if (joystick_) {
            id_ = SDL_JoystickInstanceID(joystick_);
            return;
        }
    }
}

void GamePad::Close() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (joystick_) SDL_JoystickClose(joystick_);
    controller_ = nullptr;
    joystick_ = nullptr;
    id_ = -1;
}

void GamePad::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_JOYDEVICEADDED) {
        OpenFirst();
    } else if (event.type == SDL_JOYDEVICEREMOVED && event.jdevice.which == id_) {
        Close();
        // Reopening at once lets another connected pad take over without waiting for a new plug-in
        // event.
        OpenFirst();
    }
}

void GamePad::Read(PadState& out) const {
    // Resetting first means that with no device open the result is a disconnected pad with nothing
    // held.
    out = PadState{};
    if (controller_) ReadMapped(out);
    if (joystick_) ReadRaw(out);
}

void GamePad::ReadMapped(PadState& out) const {
    out.connected = true;
    out.stickX = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
    out.stickY = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY);
    out.dpadUp = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_UP);
    out.dpadDown = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    out.dpadLeft = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    out.dpadRight = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    // Bits follow table order: A sets bit 0 (pad button 1), and the two triggers land on bits 17
    // and 18 after the 17 buttons.
    uint32_t bit = 1;
    for (const SDL_GameControllerButton button : kButtons) {
        if (SDL_GameControllerGetButton(controller_, button)) out.buttons |= bit;
        bit <<= 1;
    }
    for (const SDL_GameControllerAxis trigger : kTriggers) {
        if (SDL_GameControllerGetAxis(controller_, trigger) > kTriggerHeld) out.buttons |= bit;
        bit <<= 1;
    }
}

void GamePad::ReadRaw(PadState& out) const {
    out.connected = true;
    const int axes = SDL_JoystickNumAxes(joystick_);
    if (axes > 0) out.stickX = SDL_JoystickGetAxis(joystick_, 0);
    if (axes > 1) out.stickY = SDL_JoystickGetAxis(joystick_, 1);
    // Only the first hat is read; a diagonal sets two directions, e.g. up and left together.
    if (SDL_JoystickNumHats(joystick_) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(joystick_, 0);
        out.dpadUp = (hat & SDL_HAT_UP) != 0;
        out.dpadDown = (hat & SDL_HAT_DOWN) != 0;
        out.dpadLeft = (hat & SDL_HAT_LEFT) != 0;
        out.dpadRight = (hat & SDL_HAT_RIGHT) != 0;
    }
    // Buttons past 24 are ignored, which keeps every shift inside the 32-bit mask; joystick button
    // index i sets bit i.
    const int buttons = std::min(SDL_JoystickNumButtons(joystick_), PadState::kMaxButtons);
    for (int i = 0; i < buttons; ++i) {
        if (SDL_JoystickGetButton(joystick_, i)) out.buttons |= 1u << i;
    }
}

}  // namespace kit
