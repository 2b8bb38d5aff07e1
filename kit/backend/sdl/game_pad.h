// The first game pad. A pad that SDL's game-controller mapping list knows is read through that mapping, so
// such pads read alike; any other joystick is read raw: its first two axes as the stick, its first hat as
// the D-pad and its buttons in their own order. Opened when the window opens or when a joystick is plugged
// in, let go when it is pulled out (the next one present takes its place).
#pragma once

#include <SDL.h>

#include "kit/backend/backend.h"

namespace kit {

class GamePad {
public:
    GamePad() = default;
    GamePad(const GamePad&) = delete;
    GamePad& operator=(const GamePad&) = delete;
    ~GamePad() { Close(); }

    // Opens the first joystick present, if none is open.
    void OpenFirst();
    void Close();
    // Follows plugging in and pulling out.
    void HandleEvent(const SDL_Event& event);
    // Raw stick values, the D-pad and up to 24 buttons. A mapped pad gives A, B, X, Y, LB, RB, Back, Start,
    // the left and right stick presses, Guide, Misc, the four paddles, the touchpad and the left and right
    // triggers (held beyond half their travel) as pad buttons 1 to 19; a raw joystick gives its buttons
    // 1 to 24.
    void Read(PadState& out) const;

private:
    void ReadMapped(PadState& out) const;
    void ReadRaw(PadState& out) const;

    SDL_GameController* controller_ = nullptr;  // a mapped pad
    SDL_Joystick* joystick_ = nullptr;          // a raw joystick
    SDL_JoystickID id_ = -1;
};

}  // namespace kit
