// The backend of the real game: an SDL window showing the back screen (640x480 windowed, or the whole
// desktop scaled up, its shape kept, with black bars), frames paced to 60 Hz by our own clock, the
// keyboard and the first game pad, the question box and the audio device. The window opens only on a real
// display, or on SDL's off-screen or dummy driver when SDL_VIDEODRIVER names it (video_driver.h). While the
// window is in the background the game stands still, and the audio device is paused with it once the sound
// has faded out.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/backend/backend.h"

namespace kit {

struct SdlOptions {
    // The window closes once this many frames have been shown; -1: only the player closes it.
    int64_t closeAfterFrames = -1;
};

std::unique_ptr<Backend> MakeSdlBackend(SdlOptions options = {});

}  // namespace kit
