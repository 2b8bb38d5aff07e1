/*
 * Checks the translation from SDL scancodes to the kit's key codes. The keys the game uses must
 * get fixed codes, and each key in the main block from A to the slash must get a distinct non-zero
 * code. Unknown scancodes and out-of-range values, below or above the table, all give 0.
 */
#include "kit/backend/sdl/key_codes.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <set>

namespace {

TEST(KeyCodesTest, TheGamesKeysHaveTheirClassicCodes) {
    struct Case {
        SDL_Scancode scancode;
        int code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_Q, 0x10},     {SDL_SCANCODE_W, 0x11},
        {SDL_SCANCODE_A, 0x1E},      {SDL_SCANCODE_S, 0x1F},     {SDL_SCANCODE_D, 0x20},
        {SDL_SCANCODE_Z, 0x2C},      {SDL_SCANCODE_X, 0x2D},     {SDL_SCANCODE_C, 0x2E},
        {SDL_SCANCODE_SPACE, 0x39},  {SDL_SCANCODE_KP_8, 0x48},  {SDL_SCANCODE_KP_2, 0x50},
        {SDL_SCANCODE_KP_4, 0x4B},   {SDL_SCANCODE_KP_6, 0x4D},  {SDL_SCANCODE_UP, 0xC8},
        {SDL_SCANCODE_DOWN, 0xD0},   {SDL_SCANCODE_LEFT, 0xCB},  {SDL_SCANCODE_RIGHT, 0xCD},
        {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_F10, 0x44},   {SDL_SCANCODE_CAPSLOCK, 0x3A},
        {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_1, 0x02},   {SDL_SCANCODE_0, 0x0B},
    };
    // The scancode's name in a failure message points to the key that was mapped wrongly.
    for (const Case& c : cases) EXPECT_EQ(kit::KitKeyCode(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
}

TEST(KeyCodesTest, EveryKeyOfTheMainBlockHasItsOwnCodeAndUnknownKeysHaveNone) {
    std::set<int> codes;
    for (int scancode = SDL_SCANCODE_A; scancode <= SDL_SCANCODE_SLASH; ++scancode) {
        if (scancode == SDL_SCANCODE_NONUSHASH) continue;  // the same key position as the backslash
        const int code = kit::KitKeyCode(static_cast<SDL_Scancode>(scancode));
        EXPECT_NE(code, 0) << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
        // A failed insert means two keys share one code.
        EXPECT_TRUE(codes.insert(code).second) << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    }
    EXPECT_EQ(kit::KitKeyCode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(kit::KitKeyCode(SDL_SCANCODE_AUDIOPLAY), 0);
    // A negative value, and SDL_NUM_SCANCODES one past the last scancode, both lie outside the
    // table and must give 0 instead of reading past it.
    EXPECT_EQ(kit::KitKeyCode(static_cast<SDL_Scancode>(-1)), 0);
    EXPECT_EQ(kit::KitKeyCode(SDL_NUM_SCANCODES), 0);
}

}  // namespace
