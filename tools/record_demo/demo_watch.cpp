/*
 * Turns the state each play step leaves into a running DemoOutcome and a frame trace, and judges a
 * finished outcome against a demo's spec. DemoWatch::Frame must be called once after every step,
 * in order. The counts of new red gems and rings depend on object sets carried over from the
 * previous call. A mode reset is credited only when the previous call left a spawn due.
 * DemoShortfall then reads the final outcome.
 */
#include "tools/record_demo/demo_watch.h"

#include <algorithm>

#include "framework/public_data/public_data.h"
#include "play/drev.h"
#include "play/effect.h"
#include "play/enemy.h"
#include "play/passive_attack_effect.h"
#include "play/red_vorl.h"
#include "tools/record_demo/demo_theme.h"

namespace {

// Counts the objects that pass the test for the first time; forgets those that have left the list.
template <class List, class Test>
int CountNew(const List& list, std::unordered_set<const void*>& seen, Test test) {
    // Rebuilding the set on each call drops the objects that left the list, so a freed address
    // reused by a later object counts as new again.
    std::unordered_set<const void*> still;
    int count = 0;
    for (const auto& object : list) {
        if (!test(*object)) continue;
        still.insert(object.get());
        // Only objects that pass the test now and were not seen on the last call add to the count,
        // so a gem broken over several frames counts once.
        if (!seen.count(object.get())) ++count;
    }
    seen.swap(still);
    return count;
}

}  // namespace

void DemoWatch::Frame(const Drev& drev) {
    const PublicData& data = *drev.publicData;
    const Player& player = *drev.player;
    outcome_.frames = drev.frame;
    outcome_.alive = player.alive != 0;
    // Only a reset takes mode 3 to 0.
    if (outcome_.mode == 3 && data.mode == 0 && spawnDue_) ++outcome_.resetsAtSpawns;
    outcome_.mode = data.mode;
    // Modes outside 0..3 are skipped rather than used as an index, and each entry keeps only the
    // earliest frame.
    if (data.mode >= 0 && data.mode < 4 && outcome_.firstFrameIn[data.mode] < 0) {
        outcome_.firstFrameIn[data.mode] = drev.frame;
    }
    outcome_.redBroken += CountNew(data.enemyManage->enemies, redSeen_, [](const Enemy& gem) {
        return dynamic_cast<const RedVorl*>(&gem) && gem.state == Enemy::kBroken;
    });
    outcome_.passiveRings += CountNew(data.effectManage->effects, ringsSeen_, [](const Effect& effect) {
        return dynamic_cast<const PassiveAttackEffect*>(&effect) != nullptr;
    });
    // A thrown-back laser leaves its bonus with the player until the next step takes it.
    if (player.reflectBonus != 0) ++outcome_.reflections;
    // Both levels must rise in the same frame: active 2→3 with passive 1→2 counts one, while
    // active 2→3 alone counts none.
    if (data.activeLevel > outcome_.activeLevel && data.passiveLevel > outcome_.passiveLevel) ++outcome_.doubleLevelUps;
    outcome_.score = data.score;
    outcome_.activeLevel = data.activeLevel;
    outcome_.passiveLevel = data.passiveLevel;
    // Computed after this frame's counting, so the next call can tell whether its mode change met
    // a due spawn.
    spawnDue_ = std::any_of(drev.spawnTimers.begin(), drev.spawnTimers.end(),
                            [](const SpawnTimer& timer) { return timer.counter == 0; });
    trace_.Frame(drev);
}

// Reports only the first failure, in a fixed order: death, short play, mode never or late reached,
// wrong final mode, then the theme's event. For example, a play that reaches mode 2 at frame 950
// with modeBy 900 reports "reached only at frame 950" whatever it did afterwards.
std::string DemoShortfall(const DemoSpec& spec, const DemoOutcome& outcome, bool showpieceNeeded) {
    if (!outcome.alive) return "the player died at frame " + std::to_string(outcome.frames);
    if (outcome.frames < kDemoFrames) return "the play stopped at frame " + std::to_string(outcome.frames);
    const int reached = outcome.firstFrameIn[spec.mode];
    if (reached < 0) return "mode " + std::to_string(spec.mode) + " never reached";
    if (reached > spec.modeBy) {
        return "mode " + std::to_string(spec.mode) + " reached only at frame " + std::to_string(reached);
    }
    if (outcome.mode != spec.mode) return "ended in mode " + std::to_string(outcome.mode);
    if (!showpieceNeeded) return "";
    switch (spec.theme) {
        case DemoTheme::kActive:
            return outcome.redBroken > 0 ? "" : "no red gem broken";
        case DemoTheme::kPassive:
            return outcome.passiveRings > 0 ? "" : "no passive ring";
        case DemoTheme::kGreen:
            return outcome.reflections > 0 ? "" : "no laser thrown back";
    }
    return "";
}
