/*
 * Keeps one static back screen, filled with opaque black when first touched, and hands out its
 * pixels to readers and drawers.
 */
#include "kit/graphics/back_screen.h"

#include <algorithm>

#include "kit/backend/backend.h"

namespace kit {

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

struct BackScreen {
    // Screen() builds this on its first call, so the pixels are black before any draw or flip
    // reads them.
    BackScreen() { std::fill(std::begin(pixels), std::end(pixels), kOpaqueBlack); }
    uint32_t pixels[kScreenWidth * kScreenHeight];
};

BackScreen& Screen() {
    static BackScreen screen;
    return screen;
}

}  // namespace

const uint32_t* BackScreenPixels() { return Screen().pixels; }

uint32_t* MutableBackScreenPixels() { return Screen().pixels; }

int SetDrawScreen(int screen) {
    constexpr int kBackScreen = -2;
    return screen == kBackScreen ? 0 : -1;
}

int ClearDrawScreen() {
    uint32_t* pixels = Screen().pixels;
    std::fill(pixels, pixels + kScreenWidth * kScreenHeight, kOpaqueBlack);
    return 0;
}

}  // namespace kit
