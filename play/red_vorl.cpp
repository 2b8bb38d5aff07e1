/*
 * Runs a red gem through its states. It is kAlive until it crosses x 640, then kDashing with
 * leftward speed growing to vxLimit. After an attack it is kBroken and fades by alpha. A wipe's
 * negative state ends it. Process moves it and reports whether it stays; the attack check and the
 * wipe callback change the state between calls.
 */
#include "play/red_vorl.h"

#include "framework/public_data/public_data.h"
#include "play/effect.h"

RedVorl::RedVorl(const PlayPoint& pos, const ZUV::weak_object<Player>& player,
                 const ZUV::weak_object<PublicData>& publicData)
    : Enemy(pos, player, publicData, kDrawLayer) {
    state = kAlive;
    // The field's mode is copied once, at creation.
    mode = publicData->mode;
    velocity.x = -8;
}

void RedVorl::Draw() { DrawBody("enemy02_0.png", angle); }

bool RedVorl::Process() {
    switch (state) {
        case kAlive:
            pos.x += velocity.x;
            pos.y += velocity.y;
            pos.z += velocity.z;
            // The frame it crosses only switches state; acceleration starts on the next frame.
            if (pos.x < 640) state = kDashing;
            break;
        case kDashing:
            pos.x += velocity.x;
            pos.y += velocity.y;
            pos.z += velocity.z;
            // Example: vx goes -8, -8.3, -8.6, ... and hits the -15 cap after about 24 frames of
            // dashing.
            velocity.x -= acceleration;
            if (velocity.x < vxLimit) velocity.x = vxLimit;
            break;
        case kBroken:
            alpha -= 20;
            break;
    }
    angle -= spin;
    spin = spin + 0.1;
    // Any negative state, such as the wipe's, ends it on this call.
    const bool alive = pos.x >= -180 && alpha > 0 && state >= 0;
    CountEscape(alive, -180);
    return alive;
}

bool RedVorl::CheckPlayerAttack() {
    // True keeps the gem unbroken; false reports the break to the caller.
    if (!AttackReaches(false)) return true;
    state = kBroken;
    velocity = {};
    PublicData& data = *publicData;
    data.activeGauge += 2000;
    // The passive gauge is emptied outright, not reduced.
    data.passiveGauge = 0;
    OnBroken();
    data.soundControl->PlaySE("se_front.wav");
    AddNewEffect(publicData, pos, EffectKind::ActiveAttack);
    return false;
}

void RedVorl::CheckPlayerContact() { ContactTest(true); }

void RedVorl::OnColourWipe(PlayReal wipeX, int newMode) {
    if (ReachedByWipe(wipeX) && newMode != 1) state = kGone;
}
