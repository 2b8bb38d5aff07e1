// The three attract demos the title plays in turn, and what each must show: the file it is stored in, its
// turn on the title, the mode it is about and by which frame it must be there, the event it shows off, and
// the name written into its record.
#pragma once

#include <array>
#include <string>

#include "framework/public_data/name_char.h"
#include "framework/public_data/score_record.h"
#include "play/drev.h"

enum class DemoTheme {
    kActive,   // keeps moving and attacking: mode 1, red gems broken
    kPassive,  // rests and lets gems go by: mode 2, blue gems charged until a passive ring goes off
    kGreen,    // fills both gauges for a double level-up: mode 3, green lasers thrown back by the shield
};

struct DemoSpec {
    DemoTheme theme;
    const char* key;       // "act", "pas", "gr": the command line's name and the file's stem
    int demoIndex;         // the title's turn that plays it
    int mode;              // the mode the demo is about
    int modeBy;            // the play frame by which it must have reached that mode
    bool showpieceNeeded;  // false: a demo without its show event is accepted when no seed gives one
    std::array<NameChar, ScoreRecord::kNameLength> name;

    std::string FileName() const { return std::string(key) + ".rep"; }
    // The title's path of the file: "file/data/<key>.rep".
    std::string GamePath() const { return "file/data/" + FileName(); }
};

// A demo shows the play frames 0 to 2100: the step of its last update brings the frame count to 2101.
constexpr int kDemoFrames = Drev::kDemoLastFrame + 1;

const std::array<DemoSpec, 3>& DemoSpecs();
// The demo named by a key (act, pas or gr), or null.
const DemoSpec* FindDemoSpec(const std::string& key);
