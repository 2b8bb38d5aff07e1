// The game's folder for tests of the demos: the demo replays committed in the source tree under data/demo,
// and, when wanted, the game data generated into the build's run folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/record_demo/demo_theme.h"
#include "tools/record_demo/game_folder.h"

namespace demo_test {

inline std::filesystem::path GameFiles() { return std::filesystem::path(VORLA_RUN_DIR) / "file"; }

inline bool HaveGameFiles() { return std::filesystem::is_directory(GameFiles() / "graph"); }

inline std::filesystem::path CommittedDemo(const DemoSpec& spec) {
    return std::filesystem::path(VORLA_SOURCE_DIR) / "data" / "demo" / spec.FileName();
}

// Makes the current folder the game's: the three committed demos, and the game's data when withData (else
// the game runs without pictures or sounds, which a play never depends on).
inline void StageCommittedDemos(bool withData) {
    std::vector<DemoFile> demos;
    for (const DemoSpec& spec : DemoSpecs()) demos.emplace_back(CommittedDemo(spec), spec.FileName());
    StageGameFiles(withData ? GameFiles() : std::filesystem::path(), demos);
}

}  // namespace demo_test
