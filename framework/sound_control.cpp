/*
 * Loads music and effect sounds into name-keyed handle maps and plays them through the kit. The
 * folder loaders walk a pattern and pass each sound file to AddBGM or AddSE, which keep the first
 * handle loaded under a key. PlayBGM, ResumeBGM and StopBGM all act on the single "main.ogg"
 * entry, and PlaySE acts on a named effect. Loading must come before playing, because a play call
 * made first finds no entry.
 */
#include "framework/sound_control.h"

#include <set>

#include "framework/files/folder_walk.h"
#include "kit/sound/sound.h"
#include "kit/system/log.h"

namespace ZUV {

namespace {

constexpr char kMusicName[] = "main.ogg";
const std::vector<std::string> kSoundExtensions = {"mp3", "wav", "ogg"};

constexpr int kEffectVoices = 3;
constexpr int kNoUnionHandle = -1;
constexpr int kFromTop = 1;
constexpr int kFromStop = 0;

// Logs a missing name once per operation for the whole run.
void ReportMissing(std::set<std::string>& reported, const std::string& key) {
    // The set's insert reports true only for a key not seen before, so each key is logged once.
    if (reported.insert(key).second) kit::AppLogAdd("Caution!! %sが見つかりません\n", key.c_str());
}

// Each operation has its own function-local set, built on first use, so the same key missing from
// both PlayBGM and PlaySE is logged by each.
std::set<std::string>& ReportedByPlayBGM() {
    static std::set<std::string> reported;
    return reported;
}

std::set<std::string>& ReportedByPlaySE() {
    static std::set<std::string> reported;
    return reported;
}

}  // namespace

void SoundControl::LoadBGMFolder(const std::string& pattern) {
    WalkResourceFolder(pattern, kSoundExtensions,
                       [this](const std::string& name, const std::string& path) { AddBGM(name, path); });
}

void SoundControl::LoadSEFolder(const std::string& pattern) {
    WalkResourceFolder(pattern, kSoundExtensions,
                       [this](const std::string& name, const std::string& path) { AddSE(name, path); });
}

void SoundControl::AddBGM(const std::string& key, const std::string& path) {
    // A key already present is skipped before anything is loaded, so a later file with the same
    // bare name is never opened.
    if (bgmHandles.count(key)) return;
    const int handle = kit::LoadBGM(path.c_str());
    bgmHandles[key] = handle;
    // The length is read from the handle just loaded and narrowed to 32 bits.
    bgmLengths[key] = static_cast<int32_t>(kit::GetSoundTotalTime(handle));
}

void SoundControl::AddSE(const std::string& key, const std::string& path) {
    if (seHandles.count(key)) return;
    // kEffectVoices and kNoUnionHandle are passed to the kit with every effect.
    seHandles[key] = kit::LoadSoundMem(path.c_str(), kEffectVoices, kNoUnionHandle);
}

void SoundControl::PlayBGM() {
    const auto found = bgmHandles.find(kMusicName);
    if (found == bgmHandles.end()) {
        ReportMissing(ReportedByPlayBGM(), kMusicName);
        return;
    }
    // Without the check, a repeated call would restart the loop from the top each update.
    if (kit::CheckSoundMem(found->second) == 0) kit::PlaySoundMem(found->second, kit::KIT_PLAYTYPE_LOOP, kFromTop);
}

void SoundControl::ResumeBGM() {
    const int handle = bgmHandles[kMusicName];
    // kFromStop, not kFromTop, is what makes this continue rather than restart.
    if (kit::CheckSoundMem(handle) == 0) kit::PlaySoundMem(handle, kit::KIT_PLAYTYPE_LOOP, kFromStop);
}

void SoundControl::StopBGM() { kit::StopSoundMem(bgmHandles[kMusicName]); }

void SoundControl::PlaySE(const char* key) {
    const auto found = seHandles.find(key);
    if (found == seHandles.end()) {
        ReportMissing(ReportedByPlaySE(), key);
        return;
    }
    kit::PlaySoundMem(found->second, kit::KIT_PLAYTYPE_BACK, kFromTop);
}

}  // namespace ZUV
