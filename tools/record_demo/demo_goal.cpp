#include "tools/record_demo/demo_goal.h"

#include <algorithm>
#include <cmath>

#include "framework/public_data/public_data.h"
#include "play/blue_vorl.h"
#include "play/drev.h"

namespace {

constexpr double kInMode = 1e6;      // being in the theme's mode
constexpr double kShowpiece = 2e4;   // each red gem broken, passive ring or reflection
constexpr double kNearMiss = 9400;   // both gauges this full: the next level-up of either is a double one
constexpr double kChargeWorth = 30;  // per frame of charge on a blue gem
constexpr double kScoreWorth = 5;    // the active demo's breaks, through their points
constexpr double kPlaceWorth = 0.5;  // per pixel from where the demo would have the player

struct Place {
    double x, y;
};

double DistanceTo(const Player& player, Place place) {
    return std::hypot(player.pos.x.Raw() - place.x, player.pos.y.Raw() - place.y);
}

// The active demo sweeps the right half of the field in a slow ellipse, through both lanes of the red gems.
Place ActivePatrol(int frame) {
    const double turn = 2 * M_PI * frame / 240.0;
    return {430 + 120 * std::cos(turn), 240 + 190 * std::sin(turn)};
}

// The passive demo waits by the nearest blue gem still able to charge, or in the middle of the field.
double PassivePlaceTerm(const PublicData& data, const Player& player) {
    double nearest = DistanceTo(player, {320, 240});
    for (const auto& gem : data.enemyManage->enemies) {
        const auto* blue = dynamic_cast<const BlueVorl*>(gem.get());
        if (!blue || blue->state <= 0) continue;
        nearest = std::min(nearest, DistanceTo(player, {blue->pos.x.Raw(), blue->pos.y.Raw()}));
    }
    return -kPlaceWorth * nearest;
}

double ChargeTerm(const PublicData& data) {
    double charge = 0;
    for (const auto& gem : data.enemyManage->enemies) {
        if (const auto* blue = dynamic_cast<const BlueVorl*>(gem.get())) charge += blue->charge;
    }
    return kChargeWorth * charge;
}

}  // namespace

double DemoGoal(const DemoSpec& spec, const Drev& drev, const DemoOutcome& seen) {
    const PublicData& data = *drev.publicData;
    const Player& player = *drev.player;
    const double active = data.activeGauge;
    const double passive = data.passiveGauge;
    switch (spec.theme) {
        case DemoTheme::kActive: {
            // A full passive gauge would turn mode 1 into mode 2.
            const double gauges = data.mode == 1 ? kInMode - passive : data.mode == 0 ? active - passive : -kInMode;
            return gauges + kShowpiece * seen.redBroken + kScoreWorth * static_cast<double>(data.score) -
                   kPlaceWorth * DistanceTo(player, ActivePatrol(drev.frame));
        }
        case DemoTheme::kPassive: {
            // A full active gauge would turn mode 2 into mode 1.
            const double gauges = data.mode == 2 ? kInMode - active : data.mode == 0 ? passive - active : -kInMode;
            return gauges + kShowpiece * seen.passiveRings + ChargeTerm(data) + PassivePlaceTerm(data, player);
        }
        case DemoTheme::kGreen: {
            // Any mode may lead to mode 3: one gauge full while the other is nearly so.
            const double gauges = data.mode == 3 ? kInMode : std::min(active, kNearMiss) + std::min(passive, kNearMiss);
            return gauges + kShowpiece * seen.reflections - kPlaceWorth * DistanceTo(player, {320, 240});
        }
    }
    return 0;
}
