/*
 * A clear gem that drifts left at a speed drawn from the replay generator, with its mode changing
 * how fast it moves and turns. The player's attack or an attack ring can break it, and it takes
 * the new mode when a colour wipe reaches it.
 */
#include "play/clear_vorl.h"

#include "framework/public_data/public_data.h"
#include "play/effect.h"
#include "play/replay_random.h"

ClearVorl::ClearVorl(const PlayPoint& pos, const ZUV::weak_object<Player>& player,
                     const ZUV::weak_object<PublicData>& publicData)
    : Enemy(pos, player, publicData, kDrawLayer) {
    state = kAlive;
    mode = publicData->mode;
    const int r = ReplayRandom(100);
    // The base speed is always leftward; a draw of 50 gives 50 / 100 × -3 - 1 = -2.5 pixels a
    // step.
    velocity.x = PlayReal(r) / 100.0 * -3.0 - 1.0;
    angle = PlayReal(ReplayRandom(360));
}

void ClearVorl::Draw() { DrawBody("enemy01_0.png", angle); }

bool ClearVorl::Process() {
    if (state != kBroken) {
        switch (mode) {
            case 1:
                // Mode 1 adds a further 3.5 pixels leftward, so -2.5 becomes -6.0 a step.
                pos.x += velocity.x - 3.5;
                angle -= 10;
                break;
            case 2:
                // Mode 2 slows it to 30 percent, so -2.5 becomes -0.75.
                pos.x += velocity.x * 0.3;
                angle -= 2;
                break;
            default:
                pos.x += velocity.x;
                angle -= 5;
                break;
        }
    }
    if (state == kBroken) alpha -= 20;
    const bool alive = pos.x >= -40 && alpha > 0;
    CountEscape(alive, -40);
    return alive;
}

bool ClearVorl::CheckPlayerAttack() {
    // In mode 3 the reach test runs with its flag set.
    if (!AttackReaches(publicData->mode == 3)) return true;
    BreakWithBurst();
    return false;
}

bool ClearVorl::CheckRing(const PlayPoint& centre, PlayReal radius) {
    const PlayReal reach = radius + 32;
    // The reach is the ring's radius plus 32. Only a live gem (positive state) breaks, and only
    // under a ring centred within x 0 to 640.
    if (!(SquaredDistance(centre, pos) <= reach * reach && state > 0 && centre.x >= 0 && centre.x <= 640)) return true;
    state = kBroken;
    // The broken gem stops, and Process fades it by 20 alpha a step.
    velocity = {};
    OnBroken();
    PublicData& data = *publicData;
    // Passive and active rings are told apart by radius alone.
    if (radius >= 70) {
        data.passiveGauge += 150000;
    } else {
        data.activeGauge += 100000;
    }
    // The burst is placed at the ring's centre, not at the gem.
    AddNewEffect(publicData, centre, EffectKind::Break);
    return false;
}

void ClearVorl::CheckPlayerContact() { ContactTest(true); }

void ClearVorl::OnColourWipe(PlayReal wipeX, int newMode) {
    if (ReachedByWipe(wipeX)) mode = newMode;
}
