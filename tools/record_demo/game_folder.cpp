/*
 * Makes a temporary folder the current one for the lifetime of a ScratchFolder. It also lays out
 * the game's "file" tree in the current folder, linking the game's entries and copying in the
 * chosen replays.
 */
#include "tools/record_demo/game_folder.h"

#include <stdlib.h>

#include <stdexcept>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "vorla-demo-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so pattern then holds the name of the folder
    // it made.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
    fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Errors are ignored here because a destructor must not throw.
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

void StageGameFiles(const fs::path& gameFiles, const std::vector<DemoFile>& demos) {
    fs::create_directory("file");
    if (!gameFiles.empty()) {
        for (const fs::directory_entry& entry : fs::directory_iterator(gameFiles)) {
            // "data" is skipped so that the copies below stand in for the game's own replays
            // rather than joining them.
            if (entry.path().filename() == "data") continue;
            fs::create_symlink(entry.path(), fs::path("file") / entry.path().filename());
        }
    }
    fs::create_directory("file/data");
    for (const auto& [source, name] : demos) fs::copy_file(source, fs::path("file/data") / name);
}
