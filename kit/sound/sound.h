// The kit's sound calls. Sounds are known by integer handles; 0 is never a sound and -1 is the answer to
// every failure. Files are read whole through the file-operation table when loaded (so archives can serve
// them) and decoded from memory: WAV (PCM or float), Ogg Vorbis and MP3, told apart by their contents. A
// file that cannot be loaded is logged. What a loaded sound keeps counts against the load budget in force
// (load_budget.h).
#pragma once

namespace kit {

constexpr int KIT_PLAYTYPE_BACK = 1;  // plays once in the background
constexpr int KIT_PLAYTYPE_LOOP = 3;  // plays the whole sound over and over

// Music: one voice, decoded from the file's bytes while it plays. A handle or -1.
int LoadBGM(const char* path);
// An effect decoded whole at load, with bufferNum voices (at most that many plays of it sound at once; a
// further play restarts the voice that started earliest, whose old sound fades out). unionHandle is ignored
// (the game passes -1).
int LoadSoundMem(const char* path, int bufferNum, int unionHandle = -1);

// playType KIT_PLAYTYPE_BACK or KIT_PLAYTYPE_LOOP; topPositionFlag 1 from the start, 0 from where
// StopSoundMem stopped it, fading in over a few milliseconds. 0 or -1.
int PlaySoundMem(int handle, int playType, int topPositionFlag = 1);
// 1 playing, 0 not, -1 not a sound. A sound plays from the moment PlaySoundMem returns.
int CheckSoundMem(int handle);
// Stops every voice of the sound, remembering the position for a later play from where it stopped. The
// sound is stopped for CheckSoundMem at once; what it was playing fades out over a few milliseconds.
int StopSoundMem(int handle);
// The length in whole milliseconds (at most INT_MAX), or -1.
int GetSoundTotalTime(int handle);
// Volume 0..255 (see volume.h) for every voice of the sound, at once and for later plays.
int ChangeVolumeSoundMem(int volume, int handle);
int DeleteSoundMem(int handle);
// Frees every sound.
int InitSoundMem();

}  // namespace kit
