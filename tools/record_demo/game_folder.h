// Working folders for runs of the game: a scratch folder to run in, and the game's "file" folder laid out
// in it with the demo replays of our choosing.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// A fresh, empty folder made the current one for as long as the object lives; removed afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// A demo replay to put in place: the file, and its name in "file/data".
using DemoFile = std::pair<std::filesystem::path, std::string>;

// Makes "file" in the current folder: each entry of the game's data folder (a run folder's "file"; nothing
// when gameFiles is empty) linked in, but for the demo folder "data", which is made anew with copies of the
// given demos. All paths are absolute. Throws std::filesystem::filesystem_error when something cannot be made.
void StageGameFiles(const std::filesystem::path& gameFiles, const std::vector<DemoFile>& demos);
