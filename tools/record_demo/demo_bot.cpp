/*
 * Picks each next move by trial: PlayDecision lists the plans, has ForkTrials judge each one
 * through Judge, and plays the best on the real play. Judge follows a choice for the decision's
 * frames, then judges every plan from there over the horizon and keeps the best verdict. Verdicts
 * rank frames survived before the goal score.
 */
#include "tools/record_demo/demo_bot.h"

#include "framework/public_data/public_data.h"
#include "tools/record_demo/demo_goal.h"
#include "tools/record_demo/fork_trials.h"
#include "tools/record_demo/live_play.h"

namespace {

// Standing still first: among equal choices the first one is taken.
constexpr uint32_t kDirections[] = {
    0,
    LivePlay::kUp,
    LivePlay::kDown,
    LivePlay::kLeft,
    LivePlay::kRight,
    LivePlay::kUp | LivePlay::kLeft,
    LivePlay::kUp | LivePlay::kRight,
    LivePlay::kDown | LivePlay::kLeft,
    LivePlay::kDown | LivePlay::kRight,
};

// In mode 1 a press acts again once the attack timer is at 20 or less: a timer of 15 allows a
// press in mode 1 but not in mode 0.
constexpr int kModeOneRepress = 20;

// Whether a new press of button 1 now would start an attack or raise the shield.
bool PressActs(const LivePlay& play) {
    const Player& player = *play.Play().player;
    const int mode = play.Play().publicData->mode;
    return player.attackTimer == 0 || (mode == 1 && player.attackTimer <= kModeOneRepress) ||
           (mode == 3 && player.shieldTimer == 0);
}

}  // namespace

DemoBot::DemoBot(const DemoSpec& spec, const BotOptions& options) : spec_(spec), options_(options) {}

uint32_t DemoBot::Plan::KeysAt(int frame) const {
    return direction | (press && frame == 0 ? LivePlay::kButton1 : 0u);
}

// Nine plans come without a press, then nine more with one only when a press would act, so 9 or 18
// in all, with earlier plans winning ties.
std::vector<DemoBot::Plan> DemoBot::Plans(const LivePlay& play) {
    const bool pressActs = PressActs(play);
    std::vector<Plan> plans;
    for (bool press : {false, true}) {
        if (press && !pressActs) break;
        for (uint32_t direction : kDirections) plans.push_back(Plan{direction, press});
    }
    return plans;
}

// Reaching the demo's end counts as living through all frames; a death in the third frame (i = 2)
// gives 2.
int DemoBot::Follow(LivePlay& play, const Plan& plan, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (play.FrameCount() >= kDemoFrames) return frames;  // the demo is over: as good as lived through
        play.Frame(plan.KeysAt(i));
        if (!play.Alive()) return i;
    }
    return frames;
}

Verdict DemoBot::Judged(const LivePlay& play, int lived) const {
    return Verdict{lived, DemoGoal(spec_, play.Play(), play.Watch().Outcome())};
}

Verdict DemoBot::Judge(LivePlay& play, const Plan& choice) const {
    const int lived = Follow(play, choice, options_.decisionFrames);
    // A choice that dies within its decision is judged there, with no ways on; otherwise each way
    // on adds its frames to those already lived.
    if (lived < options_.decisionFrames) return Judged(play, lived);
    const std::vector<Plan> waysOn = Plans(play);
    const std::vector<Verdict> verdicts = ForkTrials<Verdict>(
        static_cast<int>(waysOn.size()),
        [&](int i) { return Judged(play, lived + Follow(play, waysOn[static_cast<size_t>(i)], options_.horizon)); }, 1);
    Verdict best;
    for (const Verdict& verdict : verdicts) {
        if (verdict.BetterThan(best)) best = verdict;
    }
    return best;
}

void DemoBot::PlayDecision(LivePlay& play) {
    const std::vector<Plan> choices = Plans(play);
    const std::vector<Verdict> verdicts = ForkTrials<Verdict>(
        static_cast<int>(choices.size()), [&](int i) { return Judge(play, choices[static_cast<size_t>(i)]); },
        options_.parallel);
    size_t best = 0;
    for (size_t i = 1; i < verdicts.size(); ++i) {
        if (verdicts[i].BetterThan(verdicts[best])) best = i;
    }
    Follow(play, choices[best], options_.decisionFrames);
}
