// Watches a play frame by frame, from the state each step leaves: what the demo has shown so far (modes,
// red gems broken, passive rings, reflected lasers, the player's life) and a fingerprint of every frame.
// The fingerprint takes in the play's counters, gauges, player, gems and draws: a playback that parts from its
// recording shows it there.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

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
    int64_t score = 0;
    int32_t activeLevel = 1;
    int32_t passiveLevel = 1;
};

class DemoWatch {
public:
    // Starts counting the replay generator's draws: make the watch once the play scene has been made.
    DemoWatch();
    ~DemoWatch();
    DemoWatch(const DemoWatch&) = delete;
    DemoWatch& operator=(const DemoWatch&) = delete;

    // After each play frame.
    void Frame(const Drev& drev);

    const DemoOutcome& Outcome() const { return outcome_; }
    const std::vector<uint64_t>& Trace() const { return trace_; }

private:
    uint64_t Fingerprint(const Drev& drev) const;

    DemoOutcome outcome_;
    std::vector<uint64_t> trace_;
    uint64_t draws_ = 0;
    std::unordered_set<const void*> redSeen_;
    std::unordered_set<const void*> ringsSeen_;
};

// The demo's check against its spec: empty when it shows what it must, else what is missing. With
// showpieceNeeded false the demo's own event (a red gem broken, a passive ring, a reflection) is not asked.
std::string DemoShortfall(const DemoSpec& spec, const DemoOutcome& outcome, bool showpieceNeeded);
