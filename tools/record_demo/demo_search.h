// The search for each demo: seeds are tried in turn, each play recorded by the bot in a copy of this
// process; the chosen play's file is then played back through the title in a fresh process and must agree
// with the recording frame for frame before it is kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "play/play_fingerprint.h"
#include "tools/record_demo/demo_bot.h"
#include "tools/record_demo/demo_theme.h"

struct SearchOptions {
    std::filesystem::path out;        // where <key>.rep goes (absolute)
    std::filesystem::path gameFiles;  // the game's data folder for the check; empty: none (absolute)
    int32_t firstSeed = 1;
    int seeds = 40;  // seeds tried at most
    BotOptions bot;
};

// Records, checks and writes the demo, telling its progress on stdout; false when no seed served or the
// check failed. A demo whose show event may be missing keeps the first play that shows the rest when no
// seed gives one.
bool RecordAndCheck(const DemoSpec& spec, const SearchOptions& options);

// The check, run in a fresh process (the object registry, the generator and the kit are the process's):
// the replay played back through the title as the game plays its demo, in a scratch folder laid out with
// the game's data. Empty when the demo lives to its end, shows its mode and agrees with the trace frame for
// frame; otherwise what went wrong.
std::string CheckDemo(const DemoSpec& spec, const std::filesystem::path& replay, const std::vector<PlayFingerprint>& trace,
                      const std::filesystem::path& gameFiles);
