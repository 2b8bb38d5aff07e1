// How the game's window is asked of SDL and where the back screen goes in it. Windowed: 640x480 at one
// screen pixel per pixel. Full screen: a window the size of the desktop (the display's mode is never
// changed), the back screen scaled up as far as it fits keeping its 4:3 shape, centred, the rest black
// bars. The scale need not be whole and the pixels are nearest-neighbour, so a source pixel may be a screen
// pixel wider or taller than its neighbour: at 2.25 times, on a 1920x1080 desktop, source pixels are 2 or 3
// screen pixels wide. The picture follows the window's real drawing size whenever it changes.
#pragma once

#include <SDL.h>

#include <span>

namespace kit {

struct WindowRequest {
    int width = 0;
    int height = 0;
    Uint32 flags = 0;  // SDL_CreateWindow's flags
};

// The window to create, given the desktop's size (0 when unknown: the window then starts at 640x480).
// A full-screen window is made desktop-sized from the start, so that it fills the screen even where no
// window manager carries out the full-screen request.
WindowRequest ChooseWindow(bool windowed, int desktopWidth, int desktopHeight);

// SDL hints set before the window's renderer is made.
struct RenderHint {
    const char* name;
    const char* value;
};
std::span<const RenderHint> RenderHints();

// Where the 640x480 back screen is drawn in an output (the renderer's drawing area) of the given size: the
// largest 4:3 rectangle that fits (the side that does not fill the output rounded down), centred (an odd
// pixel left over goes to the right or bottom bar); empty for an empty output.
SDL_Rect PictureRect(int outputWidth, int outputHeight);

}  // namespace kit
