// The kit: the platform layer the game is written against. Set-up, frame and shutdown live here; the
// rest is in the sub-folders this header pulls in.
#pragma once

#include <cstdint>
#include <functional>

#include "kit/backend/backend.h"
#include "kit/graphics/back_screen.h"
#include "kit/system/date_time.h"
#include "kit/system/file_call_table.h"

namespace kit {

constexpr int KIT_SCREEN_BACK = -2;

// Before KitInit.
int ChangeWindowMode(int windowed);  // 1: windowed, 0: full screen (the default)
// Only 640x480 in 32-bit colour is offered (the refresh rate is always 60 Hz); anything else gives -1.
int SetGraphMode(int width, int height, int colorBits, int refreshRate);
int SetMainWindowText(const char* text);

// Starts the kit: the log "Log.txt" made anew, the window, the default file system and the file table, the
// current directory remembered, the replay generator seeded from the clock, the audio device and the
// drawing state. Gives 0, or -1 when the window (or the default file system) cannot be started; the caller
// then runs KitEnd. A second call while the kit runs changes nothing and gives 0.
int KitInit();
// Ends it: the current directory set back, the file system ended, the devices closed, the log closed.
// Safe after a failed KitInit and when called more than once.
int KitEnd();
bool KitStarted();
// The clean-up at the end of a run that never reached KitEnd (the window was closed during play): closes
// the audio device, the window and the log, and nothing else (no log lines, no current directory).
void KitReleasePlatform();

// SetDrawScreen and ClearDrawScreen are declared with the back screen.

// Shows the back screen and waits for the next 1/60 s deadline. The back screen keeps its contents.
// -1 when the kit is not running; after the window was closed it shows and counts nothing. Like
// ProcessMessage, it first waits while the window is in the background.
int ScreenFlip();
// Handles window events: 0, or -1 once the window has been closed (and ever after, also when the kit is
// not running). While the window is in the background it waits, handling events, until the window is
// active again or closed.
int ProcessMessage();

// The Yes/No/Cancel start-up question box (type 0x103: No is the default button): 6 Yes, 7 No, 2 Cancel
// (also Escape or closing the box), 0 when it cannot be shown. Other kinds of box are not offered (0).
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);
// Makes every later MessageBoxA give `answer` without showing a box (the command line's choice of window
// mode); a negative answer shows the box again.
void SetMessageBoxAnswer(int answer);

// Frames flipped (shown) since the process started.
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
