// The kit: the platform layer the game is written against. Set-up, frame and shutdown live here; the
// rest is in the sub-folders this header pulls in.
#pragma once

#include <cstdint>
#include <functional>

#include "kit/backend/backend.h"
#include "kit/system/date_time.h"
#include "kit/system/file_call_table.h"

namespace kit {

constexpr int KIT_SCREEN_BACK = -2;

// Before KitInit.
int ChangeWindowMode(int windowed);  // 1: windowed; the default is full screen
int SetGraphMode(int width, int height, int colorBits, int refreshRate);
int SetMainWindowText(const char* text);

// Starts the kit: the log "Log.txt" made anew, the window, the default file system and the file table, the
// current directory remembered, the replay generator seeded from the clock, the input devices and the audio
// device. Gives 0, or -1 when the window cannot be opened.
int KitInit();
// Ends it: the current directory set back, the file system ended, the devices closed. Safe after a failed
// KitInit and when called more than once.
int KitEnd();
bool KitStarted();

int SetDrawScreen(int screen);
int ClearDrawScreen();
// Shows the back screen and waits for the next 1/60 s deadline. The back screen keeps its contents.
int ScreenFlip();
// Handles window events: 0, or -1 once the window has been closed (and ever after).
int ProcessMessage();
// The Yes/No/Cancel start-up question box: 6 Yes, 7 No, 2 Cancel (also Escape or closing the box), 0 when
// it cannot be shown.
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);

// Frames flipped since the process started.
int64_t FlipCount();
// Called with every flipped frame (after it is shown): its number counted from 1 and its 0xAARRGGBB pixels.
using FlipHook = std::function<void(int64_t frame, const uint32_t* pixels)>;
void SetFlipHook(FlipHook hook);

// Ends the process with a code; tests can replace the exit so that the paths that end the process can be
// observed in-process.
[[noreturn]] void ExitProcess(int code);
using ExitHook = std::function<void(int code)>;  // must not return (throw or longjmp out)
void SetExitHook(ExitHook hook);

}  // namespace kit
