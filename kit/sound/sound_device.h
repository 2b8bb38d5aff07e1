// Connects the mixer to the backend's audio device. Without a device the game runs silent; the headless
// backend's device pulls the mixer by a fixed amount per flip, so sound state there follows the frames.
#pragma once

namespace kit {

// Opens the backend's audio device with the mixer as its source and tells the mixer the device's rate;
// logs one line and runs silent when no device opens.
void StartSoundDevice();
// Closes the device; the sounds stay loaded (InitSoundMem frees them).
void StopSoundDevice();

}  // namespace kit
