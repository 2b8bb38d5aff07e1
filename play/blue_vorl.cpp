/*
 * A blue gem that drifts left 2 pixels a step, turning, and builds a charge while the player stays
 * near. At full charge it releases a passive attack effect, pays into the gauges and score, and
 * fades. A wiped gem (negative state) ends at once.
 */
#include "play/blue_vorl.h"

#include <algorithm>

#include "framework/public_data/public_data.h"
#include "framework/trunc_to_int.h"
#include "kit/graphics/draw_state.h"
#include "play/effect.h"
#include "play/player.h"

namespace {

// Squared so the test needs no square root: 90 × 90 = 8100.
constexpr int kChargeRadiusSquared = 8100;  // 90 pixels

}  // namespace

BlueVorl::BlueVorl(const PlayPoint& pos, const ZUV::weak_object<Player>& player,
                   const ZUV::weak_object<PublicData>& publicData)
    : Enemy(pos, player, publicData, kDrawLayer) {
    state = kAlive;
    mode = publicData->mode;
    velocity.x = -2;
}

void BlueVorl::Draw() {
    // The aura's alpha follows the charge: 0 gives 0, and the full charge of 80 gives 80 × 255 /
    // 90, truncated to 226.
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ALPHA, ZUV::TruncToInt((PlayReal(charge) * 255.0 / 90.0).Raw()));
    drawControl->DrawGraphWithKey(DrawPosition(pos), "passive_eff.png", 0, 1, 1.0, frameCount);
    DrawBody("enemy03.png", angle);
}

bool BlueVorl::Process() {
    if (state != kBroken) {
        pos.x += velocity.x;
        angle = angle - 0.5;
        // Exactly 90 pixels away still counts as in range.
        if (SquaredDistance(pos, player->pos) <= kChargeRadiusSquared) {
            // The charge is raised before the test, so the 80th step in range releases the ring.
            if (++charge >= kFullCharge) {
                PublicData& data = *publicData;
                data.passiveGauge += 2000;
                data.activeGauge = 0;
                state = kBroken;
                data.soundControl->PlaySE("se_miracle.wav");
                AddNewEffect(publicData, pos, EffectKind::PassiveAttack);
                // Widened to 64 bits before multiplying by the level.
                data.score += 40 * static_cast<int64_t>(data.passiveLevel);
            }
        } else {
            // Out of range the charge drops by one a step, never below 0.
            charge = std::max(charge - 1, 0);
        }
    }
    if (state == kBroken) {
        alpha -= 20;
        // A broken gem loses 10 charge a step, so the aura fades along with the body.
        charge = std::max(charge - 10, 0);
    }
    ++frameCount;
    // A negative state, as set by the wipe, ends the gem at once without a fade.
    const bool alive = pos.x >= -40 && alpha > 0 && state >= 0;
    CountEscape(alive, -40);
    return alive;
}

bool BlueVorl::CheckPlayerAttack() {
    if (!AttackReaches(false)) return true;
    BreakWithBurst();
    return false;
}

void BlueVorl::CheckPlayerContact() { ContactTest(true); }

void BlueVorl::OnColourWipe(PlayReal wipeX, int newMode) {
    // A wipe to mode 2 leaves the gem in place.
    if (ReachedByWipe(wipeX) && newMode != 2) state = kGone;
}
