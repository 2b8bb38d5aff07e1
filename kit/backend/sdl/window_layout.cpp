/*
 * Works out the window SDL is asked for and the centred 4:3 rectangle the back screen is scaled
 * into, given the renderer's real output size.
 */
#include "kit/backend/sdl/window_layout.h"

#include "kit/backend/backend.h"

namespace kit {

WindowRequest ChooseWindow(bool windowed, int desktopWidth, int desktopHeight) {
    if (windowed) return {kScreenWidth, kScreenHeight, 0};
    // An unknown desktop size falls back to 640x480 while still asking for desktop full screen.
    if (desktopWidth <= 0 || desktopHeight <= 0) return {kScreenWidth, kScreenHeight, SDL_WINDOW_FULLSCREEN_DESKTOP};
    return {desktopWidth, desktopHeight, SDL_WINDOW_FULLSCREEN_DESKTOP};
}

std::span<const RenderHint> RenderHints() {
    static constexpr RenderHint kHints[] = {
        {SDL_HINT_RENDER_SCALE_QUALITY, "nearest"},
        {SDL_HINT_RENDER_VSYNC, "0"},  // frames are paced by our own clock
    };
    return kHints;
}

SDL_Rect PictureRect(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return SDL_Rect{0, 0, 0, 0};
    // 64-bit products: a width times 480 must not overflow.
    const int64_t w = outputWidth, h = outputHeight;
    int64_t pictureWidth = w, pictureHeight = h;
    // Compares the shapes by cross-multiplying: an output narrower than 4:3 keeps its width, a
    // wider one keeps its height. For 1920x1080, 1920*480 > 1080*640, so the width is 1080*640/480
    // = 1440 and x = (1920-1440)/2 = 240.
    if (w * kScreenHeight <= h * kScreenWidth) {
        pictureHeight = w * kScreenHeight / kScreenWidth;
    } else {
        pictureWidth = h * kScreenWidth / kScreenHeight;
    }
    return SDL_Rect{static_cast<int>((w - pictureWidth) / 2), static_cast<int>((h - pictureHeight) / 2),
                    static_cast<int>(pictureWidth), static_cast<int>(pictureHeight)};
}

}  // namespace kit
