/*
 * The public sound calls. Loading reads the whole file, decodes it within what the load budget has
 * left, charges the budget with what the sound keeps, and adds one or more streams to the shared
 * mixer. Every other call takes the audio lock, passes the handle to the mixer and returns the
 * mixer's answer.
 */
#include "kit/sound/sound.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "kit/backend/backend.h"
#include "kit/sound/mixer.h"
#include "kit/sound/sound_decoder.h"
#include "kit/sound/volume.h"
#include "kit/system/load_budget.h"
#include "kit/system/whole_file.h"

namespace kit {
namespace {

// The most bytes ReadWholeFile may read for one sound file.
constexpr size_t kMaxSoundFileBytes = size_t{256} << 20;
constexpr int kMaxBuffers = 256;

SoundBytes ReadSoundFile(const char* path) {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    // A null path gives null bytes, which both decoders refuse.
    if (!path || !ReadWholeFile(path, bytes.get(), kMaxSoundFileBytes)) return nullptr;
    return bytes;
}

// A sound that cannot be read or decoded, or that the load budget refuses, is logged, as a picture is.
int Refuse(const char* path, bool overBudget) {
    LogRefusedLoad("Sound", path, overBudget);
    return -1;
}

int AddSound(std::vector<std::unique_ptr<PcmStream>> streams) {
    // The lock is held only while the sound is added; decoding has already happened, unlocked, in
    // the callers.
    AudioLock lock;
    return SoundMixer().Add(std::move(streams));
}

}  // namespace

int LoadBGM(const char* path) {
    bool overBudget = false;
    auto stream = OpenSoundStream(ReadSoundFile(path), LoadBudgetLeft(), &overBudget);
    if (!stream) return Refuse(path, overBudget);
    // HeldBytes is the decoded samples for a WAV file and the encoded file for Ogg or MP3.
    ChargeLoadBudget(stream->HeldBytes());
    std::vector<std::unique_ptr<PcmStream>> streams;
    streams.push_back(std::move(stream));
    return AddSound(std::move(streams));
}

int LoadSoundMem(const char* path, int bufferNum, int /*unionHandle*/) {
    bool overBudget = false;
    auto clip = DecodeSoundClip(ReadSoundFile(path), LoadBudgetLeft(), &overBudget);
    if (!clip) return Refuse(path, overBudget);
    ChargeLoadBudget(clip->Bytes());
    std::vector<std::unique_ptr<PcmStream>> streams;
    // bufferNum below 1 gives one voice and above kMaxBuffers gives kMaxBuffers. Every ClipStream
    // shares the one clip, so the budget is charged only once.
    for (int i = 0; i < std::clamp(bufferNum, 1, kMaxBuffers); ++i) streams.push_back(std::make_unique<ClipStream>(clip));
    return AddSound(std::move(streams));
}

int PlaySoundMem(int handle, int playType, int topPositionFlag) {
    // An unknown playType is refused before the lock is taken.
    if (playType != KIT_PLAYTYPE_BACK && playType != KIT_PLAYTYPE_LOOP) return -1;
    AudioLock lock;
    return SoundMixer().Play(handle, playType == KIT_PLAYTYPE_LOOP, topPositionFlag != 0);
}

int CheckSoundMem(int handle) {
    AudioLock lock;
    return SoundMixer().Playing(handle);
}

int StopSoundMem(int handle) {
    AudioLock lock;
    return SoundMixer().Stop(handle);
}

int GetSoundTotalTime(int handle) {
    AudioLock lock;
    // The -1 for an unknown handle passes through unchanged; longer lengths are capped at INT_MAX.
    return static_cast<int>(std::min<int64_t>(SoundMixer().TotalMilliseconds(handle), INT_MAX));
}

int ChangeVolumeSoundMem(int volume, int handle) {
    AudioLock lock;
    // The volume is converted to millibels and then to a linear gain.
    return SoundMixer().SetGain(handle, MillibelsToGain(VolumeToMillibels(volume)));
}

int DeleteSoundMem(int handle) {
    AudioLock lock;
    return SoundMixer().Remove(handle);
}

int InitSoundMem() {
    AudioLock lock;
    SoundMixer().Clear();
    return 0;
}

}  // namespace kit
