// The first game pad, through SDL's game-controller mapping so every pad reads alike: opened when the
// window opens or when a pad is plugged in, let go when it is pulled out (the next one present takes
// its place).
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

    // Opens the first pad present, if none is open.
    void OpenFirst();
    void Close();
    // Follows plugging in and pulling out.
    void HandleEvent(const SDL_Event& event);
    // Raw stick values, D-pad, and the buttons A, B, X, Y, LB, RB, Back, Start, LS, RS, Guide as pad
    // buttons 1 to 11.
    void Read(PadState& out) const;

private:
    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID id_ = -1;
};

}  // namespace kit
