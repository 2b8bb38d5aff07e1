/*
 * Steers the ship from the input bits and takes a pending reflect bonus. A fresh press of button 1
 * starts the attack, and in PublicData's mode 3 the shield. Update then clamps the position, runs
 * the timers and feeds PublicData's two gauges by a per-mode table. Draw renders the attack ring,
 * the satellites with their trail, the ship and the shield, then advances the satellite angle and
 * frameCount. PublicData's mode picks the gauge row, the repress rule and the shield. The ship's
 * own mode field, set from outside, pins the attack timer in mode 3.
 */
#include "play/player.h"

#include <algorithm>

#include "framework/public_data/public_data.h"
#include "kit/graphics/draw_state.h"
#include "play/player_look.h"

namespace {

// How a mode feeds the gauges in one update, applied left to right: every update, then moving or still
// (a direction held, also against an edge), then the break-chain and escape-chain bonuses.
struct GaugeRule {
    int everyActive, everyPassive;
    int movingActive, stillPassive;
    int breakChainAt, breakBonus;    // breakChainAt 0: no rule
    int escapeChainAt, escapeBonus;  // escapeChainAt 0: no rule
    int escapeBonusAtTopLevel;       // the escape bonus once passiveLevel is 999
};

// Rows are indexed by PublicData's mode 0 to 3. Example: in mode 1 a moving update adds 5 + 8 = 13
// to the active gauge; a still one adds 5 to the active gauge and 20 to the passive one.
constexpr GaugeRule kGaugeRules[4] = {
    {0, 0, 20, 20, 3, 2000, 5, 2000, 2000},
    {5, 0, 8, 20, 3, 800, 4, 3400, 3400},
    {0, 5, 20, 8, 8, 2500, 1, 3400, 20000},
    {0, 0, 5, 5, 0, 0, 0, 0, 0},
};

// Far above a full gauge (10000); the level-up pass takes one fill per gauge per frame, so this
// bonus yields level-ups over many frames.
constexpr int kReflectBonus = 300000;
constexpr int kShieldTime = 10;
// After a shield ends, the timer drops to this and counts back to 0. A new shield needs exactly 0,
// so none can be raised while it cools down.
constexpr int kShieldCoolDown = -60;
constexpr int kModeOneRepress = 20;  // in mode 1 a press restarts the attack from this timer down

}  // namespace

Player::Player(const ZUV::shared_object<PublicData>& publicData, const ZUV::shared_object<ZUV::Input>& input)
    : drawControl(new ZUV::DrawControl(&publicData->graphHandleMap)), publicData(publicData), input(input) {
    // The trail starts at 0, -3.5, ..., -38.5, as if the satellites had turned at the resting step
    // for the last 12 frames.
    for (int i = 0; i < kTrailLength; ++i) satelliteTrail.push_back(PlayReal(-3.5) * i);
}

void Player::Update() {
    PublicData& data = *publicData;
    const ZUV::Input& pad = *input;

    velocity = {};
    // Up is tested before down and right before left, so opposite directions held together resolve
    // to up and right.
    if (pad.current & kUp) {
        velocity.y = -4;
    } else if (pad.current & kDown) {
        velocity.y = 4;
    }
    if (pad.current & kRight) {
        velocity.x = 4;
    } else if (pad.current & kLeft) {
        velocity.x = -4;
    }

    // Taking the bonus also zeroes shieldTimer. That ends a running shield or its cool-down, so a
    // press later in this same update can raise a new one.
    if (reflectBonus != 0) {
        reflectBonus = 0;
        data.activeGauge += kReflectBonus;
        data.passiveGauge += kReflectBonus;
        shieldTimer = 0;
    }
    // True only on the update the button goes down; holding it starts nothing more.
    const bool pressed = (pad.current & kButton1) != 0 && (pad.previous & kButton1) == 0;
    // Example: in mode 1 a press at timer 20 restarts the attack at 60, while at 21 it is ignored;
    // other modes wait for 0.
    if (pressed && (attackTimer == 0 || (data.mode == 1 && attackTimer <= kModeOneRepress))) {
        attackTimer = kAttackTime;
    }
    if (pressed && data.mode == 3 && shieldTimer == 0) shieldTimer = kShieldTime;

    pos.x += velocity.x;
    pos.y += velocity.y;
    pos.z += velocity.z;
    // The clamp comes after the move and leaves velocity alone, so pushing against an edge still
    // counts as moving for the gauges.
    if (pos.x >= 610) pos.x = 610;
    if (pos.x <= 30) pos.x = 30;
    if (pos.y >= 450) pos.y = 450;
    if (pos.y <= 30) pos.y = 30;

    // Decrement first: a press this update leaves 59, and 0 stays 0.
    attackTimer = std::clamp(attackTimer - 1, 0, kAttackTime);
    // This reads the ship's own mode, not PublicData's. Holding 30 keeps it attacking (30 >= 10)
    // and the satellites at their top step of 15.
    if (mode == 3) attackTimer = 30;

    // Fed after the move so the moving-or-still choice sees this update's velocity.
    FeedGauges(data);

    // A shield raised this update is already 9 here. The update that takes it to 0 switches it to
    // -60, and 60 updates bring it back to 0.
    if (shieldTimer > 0) {
        if (--shieldTimer <= 0) shieldTimer = kShieldCoolDown;
    } else if (shieldTimer < 0) {
        ++shieldTimer;
    }

    // A zero timer is left alone. A running one that expires clears the break chain.
    if (data.chainTimer != 0 && --data.chainTimer <= 0) {
        data.chainTimer = 0;
        data.breakChain = 0;
    }
}

void Player::FeedGauges(PublicData& data) const {
    // Guards the kGaugeRules index; any other mode feeds nothing.
    if (data.mode < 0 || data.mode > 3) return;
    const GaugeRule& rule = kGaugeRules[data.mode];
    data.activeGauge += rule.everyActive;
    data.passiveGauge += rule.everyPassive;
    if (velocity.x != 0 || velocity.y != 0) {
        data.activeGauge += rule.movingActive;
    } else {
        data.passiveGauge += rule.stillPassive;
    }
    // Example in mode 0: a break chain of 3 adds 2000 to the active gauge and restarts both the
    // chain and its timer.
    if (rule.breakChainAt != 0 && data.breakChain >= rule.breakChainAt) {
        data.activeGauge += rule.breakBonus;
        data.breakChain = 0;
        data.chainTimer = 0;
    }
    if (rule.escapeChainAt != 0 && data.escapeChain >= rule.escapeChainAt) {
        // In mode 2 the chain threshold is 1, so every escape pays: 3400, or 20000 once the
        // passive level is at the top.
        data.passiveGauge += data.passiveLevel >= 999 ? rule.escapeBonusAtTopLevel : rule.escapeBonus;
        data.escapeChain = 0;
    }
}

void Player::DrawImage(const ZUV::Position& at, const char* key, double angleDeg) {
    drawControl->DrawGraphWithKey(at, key, 0, 1, 1.0, angleDeg);
}

void Player::Draw() {
    // Satellite positions use the angle before this frame's turn.
    const ZUV::Position satellites[2] = {SatellitePosition(pos, satelliteAngle, 1),
                                         SatellitePosition(pos, satelliteAngle, -1)};
    // The step is added at the end, so the whole frame is drawn at the old angle.
    const PlayReal step = SatelliteStep(attackTimer);
    if (attackTimer != 0) {
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, AttackRingAlpha(attackTimer));
        DrawImage(DrawPosition(pos), "effect02.png", frameCount);
    }

    for (int i = 0; i < kTrailLength; ++i) {
        const PlayReal angle = satelliteTrail[i];
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ALPHA, TrailAlpha(i));
        DrawImage(SatellitePosition(pos, angle, 1), "satellite.png", angle.Raw());
        DrawImage(SatellitePosition(pos, angle, -1), "satellite.png", angle.Raw());
    }
    // Updated after drawing, so the trail shows earlier frames and its front takes the angle just
    // drawn.
    satelliteTrail.push_front(satelliteAngle);
    satelliteTrail.pop_back();

    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
    for (const ZUV::Position& satellite : satellites) DrawImage(satellite, "satellite.png", satelliteAngle.Raw());

    const ShipLook look = ShipLookFor(mode, frameCount);
    kit::SetDrawBright(look.red, look.green, look.blue);
    DrawImage(DrawPosition(pos), look.image, frameCount);
    // The overlay shows only while attacking (timer 10 or above).
    if (attackTimer >= kAttacking) DrawImage(DrawPosition(pos), "blaz.png", 2.0 * frameCount);
    kit::SetDrawBright(255, 255, 255);
    if (shieldTimer > 0) DrawImage(DrawPosition(pos), "shield_eff.png", 8.0 * frameCount);

    // Steps never exceed 15 for timers 0 to 60, so one subtraction is enough to wrap.
    satelliteAngle = satelliteAngle + step;
    if (satelliteAngle > 360) satelliteAngle = satelliteAngle - 360;
    ++frameCount;
}
