// Every music file and sound effect of the game, loaded once at start-up from "file/sound/BGM/" and
// "file/sound/SE/" (and their subfolders) and keyed by the bare file name. The one piece of music is
// "main.ogg"; effects are played by name. The sounds themselves belong to the kit, which frees them all
// when the game ends.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace ZUV {

class SoundControl {
public:
    SoundControl() = default;
    SoundControl(const SoundControl&) = delete;
    SoundControl& operator=(const SoundControl&) = delete;

    // Walks a folder pattern such as "file/sound/BGM/*" depth first and loads every ".mp3", ".wav" and
    // ".ogg" file (case as written) under its bare name; the first file found under a name wins.
    void LoadBGMFolder(const std::string& pattern);
    void LoadSEFolder(const std::string& pattern);
    void AddBGM(const std::string& key, const std::string& path);
    void AddSE(const std::string& key, const std::string& path);

    // Starts "main.ogg" looped from the top unless it is sounding already; a missing "main.ogg" is reported
    // once for the run.
    void PlayBGM();
    // Continues "main.ogg" from where StopBGM left it.
    void ResumeBGM();
    void StopBGM();
    // Starts one play of an effect; a missing name is reported once per name for the run.
    void PlaySE(const char* key);

    // Looked up by subscript (also by the game-over sequence): a name that was never loaded is added with
    // the handle 0, which the kit refuses, so it then plays nothing and is no longer reported.
    std::map<std::string, int32_t> bgmHandles;
    std::map<std::string, int32_t> seHandles;
    std::map<std::string, int32_t> bgmLengths;  // milliseconds
};

}  // namespace ZUV
