// The game's folder for tests of the demos: the demo replays committed in the source tree under data/demo,
// and, when wanted, the game data generated into the build's run folder.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tools/record_demo/demo_theme.h"
#include "tools/record_demo/game_folder.h"

// Test names and messages show a demo by its key.
inline void PrintTo(const DemoSpec& spec, std::ostream* out) { *out << spec.key; }

namespace demo_test {

inline std::filesystem::path GameFiles() { return std::filesystem::path(VORLA_RUN_DIR) / "file"; }

inline bool HaveGameFiles() { return std::filesystem::is_directory(GameFiles() / "graph"); }

inline std::filesystem::path CommittedDemo(const DemoSpec& spec) {
    return std::filesystem::path(VORLA_SOURCE_DIR) / "data" / "demo" / spec.FileName();
}

inline std::vector<DemoFile> CommittedDemos() {
    std::vector<DemoFile> demos;
    for (const DemoSpec& spec : DemoSpecs()) demos.emplace_back(CommittedDemo(spec), spec.FileName());
    return demos;
}

// The game's data folder, or none: the game then runs without pictures or sounds, which a play never depends
// on.
inline std::filesystem::path GameFilesOrNone(bool withData) {
    return withData ? GameFiles() : std::filesystem::path();
}

// Makes the current folder the game's: the three committed demos, and the game's data when withData.
inline void StageCommittedDemos(bool withData) { StageGameFiles(GameFilesOrNone(withData), CommittedDemos()); }

}  // namespace demo_test
