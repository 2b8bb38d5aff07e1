// Recording a demo: a live play steered by the bot from a seed to the end of the demo, and its replay file
// written by the game's own replay writer.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "framework/input.h"
#include "framework/public_data/name_char.h"
#include "framework/public_data/score_record.h"
#include "tools/record_demo/demo_bot.h"
#include "tools/record_demo/demo_theme.h"
#include "tools/record_demo/demo_watch.h"

struct DemoRecording {
    int32_t seed = 0;
    int32_t version = 0;
    std::deque<InputEvent> events;  // the play input's recording
    DemoOutcome outcome;
    std::vector<PlayFingerprint> trace;  // the fingerprint of every frame
};

// Plays the demo in the current folder until its last frame or the player's death.
DemoRecording RecordDemo(const DemoSpec& spec, int32_t seed, const BotOptions& options);

// The replay file of a recording: the play's score and levels under the name, a fixed date, the seed and the
// events. False when it cannot be written.
bool WriteDemoReplay(const std::string& path, const std::array<NameChar, ScoreRecord::kNameLength>& name,
                     const DemoRecording& recording);
