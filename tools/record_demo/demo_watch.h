// Watches a play frame by frame, from the state each step leaves: what the play has shown so far (modes,
// double level-ups, mode resets, red gems broken, passive rings, reflected lasers, the player's life) and the
// play's trace, a fingerprint of every frame: a playback that parts from its recording shows it there.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "play/play_trace.h"

class Drev;
struct DemoSpec;

struct DemoOutcome {
    int frames = 0;     // play frames stepped
    bool alive = true;  // the player after the last of them
    int mode = 0;       // the field's mode after the last of them
    std::array<int, 4> firstFrameIn = {0, -1, -1, -1};  // the first frame after which each mode held; -1 never
    int redBroken = 0;
    int passiveRings = 0;
    int reflections = 0;  // frames in which a green laser was thrown back
    int doubleLevelUps = 0;  // frames in which both levels rose
    int resetsAtSpawns = 0;  // frames in which a laser's reset took mode 3 to 0 while a spawn fell due
    int64_t score = 0;
    int32_t activeLevel = 1;
    int32_t passiveLevel = 1;
};

class DemoWatch {
public:
    // Starts watching the replay generator's draws: make the watch once the play scene has been made.
    DemoWatch() = default;

    // After each play frame.
    void Frame(const Drev& drev);

    const DemoOutcome& Outcome() const { return outcome_; }
    const std::vector<PlayFingerprint>& Trace() const { return trace_.Frames(); }

private:
    DemoOutcome outcome_;
    bool spawnDue_ = false;  // a spawn falls due in the coming frame
    PlayTrace trace_;
    std::unordered_set<const void*> redSeen_;
    std::unordered_set<const void*> ringsSeen_;
};

// The demo's check against its DemoSpec: empty when it shows what it must, else what is missing. With
// showpieceNeeded false the demo's own event (a red gem broken, a passive ring, a reflection) is not asked.
std::string DemoShortfall(const DemoSpec& spec, const DemoOutcome& outcome, bool showpieceNeeded);
