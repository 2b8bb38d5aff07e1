// The back screen: the 640x480 picture every drawing call paints into and ScreenFlip shows. Its pixels are
// 0xAARRGGBB words, row by row from the top left; it keeps its contents across flips and starts black.
#pragma once

#include <cstdint>

namespace kit {

const uint32_t* BackScreenPixels();
uint32_t* MutableBackScreenPixels();

// Only the back screen (-2) can be drawn to: 0 for it, -1 for anything else.
int SetDrawScreen(int screen);
// Paints the whole back screen opaque black, whatever the draw area, mask or blend state.
int ClearDrawScreen();

// Frees every image, mask, soft image and the mask screen, puts the drawing state back to its start and
// paints the back screen black (the kit's start-up and shutdown call it).
void ResetGraphics();

}  // namespace kit
