/*
 * Moves an attack ring each step, bouncing it off the field's edges while the enemy manager sweeps
 * the gems inside its circle; its start direction comes from the replay generator.
 */
#include "play/active_attack_effect.h"

#include "framework/draw_control.h"
#include "framework/public_data/public_data.h"
#include "kit/graphics/draw_state.h"
#include "play/enemy_manage.h"
#include "play/play_trig.h"
#include "play/replay_random.h"

ActiveAttackEffect::ActiveAttackEffect(const PlayPoint& pos, const ZUV::weak_object<PublicData>& publicData,
                                       const Animation& sheet)
    : Effect(kDrawLayer, publicData, pos), anim(sheet) {
    // One draw sets both the first drawn angle and the direction, so each ring uses the replay
    // generator once.
    const int degrees = ReplayRandom(360);
    angle = PlayReal(degrees);
    const PlayReal direction = PlayReal(degrees) * ZUV::kDegreeToRadian;
    velocity.x = PlayCos(direction) * 9.0;
    velocity.y = PlaySin(direction) * 9.0;
}

bool ActiveAttackEffect::Process() {
    pos.x += velocity.x;
    pos.y += velocity.y;
    pos.z += velocity.z;
    // After five counted bounces the ring passes through the edges and soon leaves. A corner can
    // flip both axes in one step, which brings the count to six.
    if (bounces < 5) {
        if (pos.x < 0 || pos.x > 640) {
            velocity.x = -velocity.x;
            ++bounces;
        }
        if (pos.y < 0 || pos.y > 480) {
            velocity.y = -velocity.y;
            ++bounces;
        }
    }
    // The sweep runs on every step, whether bouncing or not, so gems are checked along the whole
    // flight.
    publicData->enemyManage->NotifyRing(pos, PlayReal(kRingRadius));
    // Converts the travel direction from radians to degrees (about 57.3 per radian), less 90.
    angle = PlayAtan2(velocity.y, velocity.x) * 57.295780181884766 - 90.0;
    return pos.x >= -60 && pos.x <= 700 && pos.y >= -60 && pos.y <= 540;
}

void ActiveAttackEffect::Draw() {
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 255);
    anim.Draw(FrameRange{}, DrawPosition(pos), 1, 1.0, angle.Raw(), 1.0);
}
