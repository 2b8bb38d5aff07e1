// The automatic player of the demos. Every few frames it decides what to hold next by trying each choice on
// a copy of the play: the choice is held for the decision's frames, then each of a few plain ways on (one
// direction held, with or without a press at once) is played to the end of a short horizon. A choice is
// worth the best of its ways on: the frames the player lives through first, then the demo's goal. It needs
// no model of the field: the copies run the game itself.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/record_demo/demo_theme.h"

class LivePlay;

// A choice judged on a copy of the play.
struct Verdict {
    int survived = -1;  // play frames the player lived through; -1: the copy failed
    double goal = 0;    // how well the play went for the demo

    // Survival first, then the goal.
    bool BetterThan(const Verdict& other) const {
        return survived != other.survived ? survived > other.survived : goal > other.goal;
    }
};

struct BotOptions {
    int decisionFrames = 6;  // frames one choice is held
    int horizon = 60;        // frames a way on is played after it
    int parallel = 1;        // copies of the play run at once
};

class DemoBot {
public:
    DemoBot(const DemoSpec& spec, const BotOptions& options);

    // Decides and plays the next decision's frames, or fewer at the end of the demo.
    void PlayDecision(LivePlay& play);

private:
    // Keys held in one frame of a plan: a direction, and button 1 in its first frame when `press`.
    struct Plan {
        uint32_t direction;
        bool press;
        uint32_t KeysAt(int frame) const;
    };

    // The plans worth trying now: every direction, and with a press too where a press would do something.
    static std::vector<Plan> Plans(const LivePlay& play);
    // Plays `frames` frames of the plan (stopping at a death or the end of the demo); gives the frames lived.
    static int Follow(LivePlay& play, const Plan& plan, int frames);
    // The choice played on by its best way on, in a copy of the play.
    Verdict Judge(LivePlay& play, const Plan& choice) const;
    // The verdict on a copy whose player lived `lived` frames of the trial.
    Verdict Judged(const LivePlay& play, int lived) const;

    const DemoSpec& spec_;
    BotOptions options_;
};
