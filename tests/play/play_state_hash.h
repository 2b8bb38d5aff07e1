// A fingerprint of everything a play's future depends on: the play scene's counters and timers, the play
// input, the background, the player, PublicData's play fields, the registry's lists and every gem and
// effect with all its fields. Two plays with equal fingerprints frame after frame went the same way.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#include "framework/object_registry.h"
#include "play/active_attack_effect.h"
#include "play/blue_vorl.h"
#include "play/break_effect.h"
#include "play/drev.h"
#include "play/effect.h"
#include "play/effect_manage.h"
#include "play/enemy.h"
#include "play/enemy_manage.h"
#include "play/green_vorl.h"
#include "play/passive_attack_effect.h"
#include "play/play_hasher.h"
#include "play/red_vorl.h"
#include "play/score_effect.h"
#include "play/yellow_vorl.h"

namespace play_test {

// The dynamic type's name comes first, so two kinds with equal shared fields still hash
// differently. After the shared fields, each kind's extra fields are added through a cast.
inline void AddGem(PlayHasher& h, const Enemy& gem) {
    h.Add(std::string(typeid(gem).name()));
    h.Add(gem.frameCount);
    h.Add(gem.state);
    h.Add(gem.mode);
    h.Add(gem.alpha);
    h.Add(gem.angle);
    h.Add(gem.pos);
    h.Add(gem.velocity);
    // ProcObj's alive is the flag the lists' removal reads, so a dead gem that has not yet been
    // removed changes the fingerprint.
    h.Add(gem.ZUV::ProcObj::alive);
    if (const auto* yellow = dynamic_cast<const YellowVorl*>(&gem)) h.Add(yellow->speed);
    if (const auto* red = dynamic_cast<const RedVorl*>(&gem)) {
        h.Add(red->acceleration);
        h.Add(red->vxLimit);
        h.Add(red->spin);
    }
    if (const auto* blue = dynamic_cast<const BlueVorl*>(&gem)) h.Add(blue->charge);
    if (const auto* green = dynamic_cast<const GreenVorl*>(&gem)) {
        h.Add(green->strafe);
        h.Add(green->reflected);
        h.Add(green->lasersFired);
        // Lasers are hashed in list order, each with its four corners followed by its motion.
        // Reordering the lasers changes the value.
        for (const auto& laser : green->lasers) {
            for (int i = 0; i < 4; ++i) {
                h.Add(laser->cornerX[i]);
                h.Add(laser->cornerY[i]);
            }
            h.Add(laser->speed);
            h.Add(laser->width);
            h.Add(laser->travel);
            h.Add(laser->centre);
        }
    }
}

// This follows the same scheme as AddGem: the type name, then the position and alive flag, then
// the fields of each known effect kind.
inline void AddEffect(PlayHasher& h, const Effect& effect) {
    h.Add(std::string(typeid(effect).name()));
    h.Add(effect.pos);
    h.Add(effect.ZUV::ProcObj::alive);
    if (const auto* burst = dynamic_cast<const BreakEffect*>(&effect)) {
        h.Add(burst->anim);
        h.Add(burst->angle);
    }
    if (const auto* score = dynamic_cast<const ScoreEffect*>(&effect)) {
        h.Add(score->alpha);
        h.Add(score->frameCount);
        h.Add(score->multiplier);
        h.Add(score->digitCount);
    }
    if (const auto* ring = dynamic_cast<const ActiveAttackEffect*>(&effect)) {
        h.Add(ring->velocity);
        h.Add(ring->anim);
        h.Add(ring->bounces);
        h.Add(ring->angle);
    }
    // Each cast is tested on its own, so an effect matching no known kind adds only its type name,
    // position and flag.
    if (const auto* ring = dynamic_cast<const PassiveAttackEffect*>(&effect)) {
        h.Add(ring->frameCount);
        h.Add(ring->angle);
    }
}

// The value depends on the order of every Add. Adding, removing or reordering a field changes all
// fingerprints, so compare only fingerprints made by the same code.
inline uint64_t PlayStateHash(const Drev& drev) {
    PlayHasher h;
    h.Add(drev.frame);
    h.Add(drev.activeFlash);
    h.Add(drev.passiveFlash);
    // Only each timer's counter is hashed, and it is hashed in spawnTimers order.
    for (const SpawnTimer& timer : drev.spawnTimers) h.Add(timer.counter);

    // The play obeys the five recorded bits only; a live input's other bits (button 2) are no part of it.
    const ZUV::Input& input = *drev.playInput;
    h.Add(input.current & 0x1Fu);
    h.Add(input.previous & 0x1Fu);
    h.Add(input.frame);

    const BackManage& back = *drev.backManage;
    h.Add(back.shownMode);
    h.Add(back.targetMode);
    h.Add(back.frameCount);
    h.Add(back.wipeX);

    const Player& player = *drev.player;
    h.Add(player.frameCount);
    h.Add(player.satelliteAngle);
    // The whole trail is hashed in order, not just its latest angle.
    for (PlayReal angle : player.satelliteTrail) h.Add(angle);
    h.Add(player.attackTimer);
    h.Add(player.alive);
    h.Add(player.mode);
    h.Add(player.shieldTimer);
    h.Add(player.reflectBonus);
    h.Add(player.pos);
    h.Add(player.velocity);

    const PublicData& data = *drev.publicData;
    h.Add(data.score);
    h.Add(data.mode);
    h.Add(data.wipeRunning);
    h.Add(data.passiveAttackRunning);
    h.Add(data.modeResetRequest);
    h.Add(data.activeGauge);
    h.Add(data.activeLevel);
    h.Add(data.passiveGauge);
    h.Add(data.passiveLevel);
    h.Add(data.chainTimer);
    h.Add(data.breakChain);
    h.Add(data.escapeChain);

    const ObjectRegistry& registry = ObjectRegistry::Instance();
    // Only the registry lists' sizes are hashed here, and pending entries count. Their contents
    // enter through the enemy and effect lists below.
    h.Add(static_cast<uint64_t>(registry.drawList.size()));
    h.Add(static_cast<uint64_t>(registry.procList.size()));
    h.Add(static_cast<uint64_t>(registry.pendingDraw.size()));
    h.Add(static_cast<uint64_t>(registry.pendingProc.size()));
    // Gems and effects are hashed in list order, so the same objects listed in another order give
    // another fingerprint.
    for (const auto& gem : data.enemyManage->enemies) AddGem(h, *gem);
    for (const auto& effect : data.effectManage->effects) AddEffect(h, *effect);
    return h.Value();
}

}  // namespace play_test
