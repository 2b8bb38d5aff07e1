/*
 * A turning ring that lives kLifetime frames. Each Process counts a frame, turns 2 degrees,
 * reports its circle to the gem manager, sets passiveAttackRunning, and returns false once
 * frameCount reaches kLifetime. The destructor clears the flag. Draw grows the ring in and fades
 * it out, depending on frameCount.
 */
#include "play/passive_attack_effect.h"

#include "framework/public_data/public_data.h"
#include "framework/trunc_to_int.h"
#include "kit/graphics/draw_state.h"
#include "play/enemy_manage.h"
#include "play/replay_random.h"

PassiveAttackEffect::PassiveAttackEffect(const PlayPoint& pos, const ZUV::weak_object<PublicData>& publicData)
    : Effect(kDrawLayer, publicData, pos), angle(ReplayRandom(360)) {
    drawControl->graphHandleMap = &publicData->graphHandleMap;
}

PassiveAttackEffect::~PassiveAttackEffect() {
    try {
        publicData->passiveAttackRunning = 0;
    } catch (const ZUV::detail::nullptr_exception&) {
        // PublicData is gone already: there is no flag left to clear.
    }
}

bool PassiveAttackEffect::Process() {
    ++frameCount;
    angle = angle + 2.0;
    publicData->enemyManage->NotifyRing(pos, PlayReal(kRingRadius));
    publicData->passiveAttackRunning = 1;
    return frameCount < kLifetime;
}

void PassiveAttackEffect::Draw() {
    // Scale rises from 0 to 1 over the first 6 frames; at frameCount 3 it is 3/6 = 0.5.
    const PlayReal scale = frameCount < 6 ? PlayReal(frameCount) / 6.0 : PlayReal(1);
    int opacity = 180;
    // Opacity falls linearly from 180 at frame 350 to 0 at frame 360; at frame 355 it is 5*180/10
    // = 90.
    if (frameCount >= 350) opacity = ZUV::TruncToInt((PlayReal((kLifetime - frameCount) * 180) / 10.0).Raw());
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, opacity);
    drawControl->DrawGraphWithKey(DrawPosition(pos), "passive_attack_eff.png", 0, 1, scale.Raw(), angle.Raw());
}
