// Masks: the mask screen holds one byte per back-screen pixel; while mask use is on, image draws reach
// only the pixels whose mask byte is 0. Mask images are loaded from picture files (a byte per pixel, the
// blue component) and combined into the mask screen.
#pragma once

#include <cstdint>

namespace kit {

// Makes the mask screen (all bytes 0) and switches mask use on.
int CreateMaskScreen();
// Frees the mask screen; 0 also when there is none.
int DeleteMaskScreen();
// Mask use on (non-zero) or off. Without a mask screen nothing is masked either way.
int SetUseMaskScreenFlag(int flag);
// Every byte of the mask screen: 0 for flag 0, 0xFF otherwise. -1 without a mask screen.
int FillMaskScreen(int flag);

// A mask image from a PNG, JPEG or BMP file read through the file-operation table, or -1. A mask is held to
// the load budget (kit/system/load_budget.h): refused, as a picture is, when its decoded picture would take
// more than is left, and charged what that decoded picture takes (four bytes a pixel) until deleted.
int LoadMask(const char* path);
int DeleteMask(int maskHandle);
// Combines a mask image into the mask screen with its top-left at (x, y), clipped to the screen:
// 0 AND, 1 OR, 2 copy. -1 for a bad handle or mode, or without a mask screen.
int DrawMask(int x, int y, int maskHandle, int mode);

// For the renderer: the mask screen's 640x480 bytes while mask use is on and it exists, otherwise null.
const uint8_t* ActiveMaskScreen();
// Frees the mask screen and every mask image, switches mask use off and lifts the masks' bound.
void ResetMasks();

}  // namespace kit
