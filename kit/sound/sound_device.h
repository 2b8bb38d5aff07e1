// Connects the mixer to the backend's audio device. Without a device (CI, headless) the game runs silent:
// the headless backend pulls the mixer by a fixed amount per flip instead.
#pragma once

namespace kit {

// Opens the backend's audio device with the mixer as its source; logs one line and runs silent when no
// device opens.
void StartSoundDevice();
void StopSoundDevice();

}  // namespace kit
