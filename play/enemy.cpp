/*
 * The gems' shared behaviour. The constructor points the draw context at the image map. The
 * protected helpers give every kind the same attack reach, break, scoring, contact and wipe tests,
 * reading the player and PublicData through weak handles. A break by attack runs BreakWithBurst,
 * which runs OnBroken to score the break and show the Score factor, then adds the burst.
 */
#include "play/enemy.h"

#include "framework/public_data/public_data.h"
#include "kit/graphics/draw_state.h"
#include "play/player.h"
#include "play/score_effect.h"

namespace {

constexpr int kContactRadiusSquared = 1600;  // 40 pixels
constexpr int kAttackReachSquared = 8464;    // 92 pixels
constexpr int kWipeEnd = 860;
constexpr int kChainTime = 60;
constexpr int kBreakPoints = 40;

}  // namespace

Enemy::Enemy(const PlayPoint& pos, const ZUV::weak_object<Player>& player,
             const ZUV::weak_object<PublicData>& publicData, int drawLayer)
    : GeneralObj(drawLayer, kProcessLayer), pos(pos), player(player), publicData(publicData) {
    drawControl->graphHandleMap = &publicData->graphHandleMap;
}

bool Enemy::CheckRing(const PlayPoint&, PlayReal) { return true; }

bool Enemy::AttackReaches(bool alsoWithoutAttack) const {
    const Player& ship = *player;
    // The player's alive is tested last, so a player killed by an earlier gem's contact test in
    // the same frame breaks no more gems.
    return (ship.attackTimer >= Player::kAttacking || alsoWithoutAttack) &&
           SquaredDistance(ship.pos, pos) <= kAttackReachSquared && state > 0 && ship.alive > 0;
}

void Enemy::BreakWithBurst() {
    state = kBroken;
    velocity = {};
    OnBroken();
    publicData->soundControl->PlaySE("se_break.wav");
    AddNewEffect(publicData, pos, EffectKind::Break);
}

void Enemy::DrawBody(const char* key, PlayReal angleDeg) {
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ALPHA, alpha);
    drawControl->DrawGraphWithKey(DrawPosition(pos), key, 0, 1, 1.0, angleDeg.Raw());
}

void Enemy::OnBroken() {
    PublicData& data = *publicData;
    data.chainTimer = kChainTime;
    // breakChain is raised before BreakFactor is called, so a factor that reads it counts this
    // break.
    ++data.breakChain;
    data.escapeChain = 0;
    // A factor of 3 gives 120 points.
    data.score += kBreakPoints * BreakFactor(data);
    AddNewEffect(publicData, pos, EffectKind::Score);
}

void Enemy::ContactTest(bool sparesAttackingPlayer) {
    Player& ship = *player;
    if (SquaredDistance(ship.pos, pos) <= kContactRadiusSquared && state > 0 &&
        (!sparesAttackingPlayer || ship.attackTimer < Player::kAttacking)) {
        ship.alive = 0;
    }
}

// Once the edge is past 860 it counts as reaching every gem, whatever its x.
bool Enemy::ReachedByWipe(PlayReal wipeX) const { return wipeX > kWipeEnd || wipeX >= pos.x; }

void Enemy::CountEscape(bool alive, PlayReal line) {
    // A gem broken by an attack never counts as escaped, but one taken by the wipe (state -1) can.
    if (!alive && state != kBroken && pos.x < line) ++publicData->escapeChain;
}
