/*
 * Fingerprints the play by hashing its state into one PlayHasher per PlayGroup, then folding each
 * 64-bit hash into 32 bits. Within a group, fields go in a fixed order, and lists go in with their
 * size first. GemKind and EffectKindOf give each object a kind number by dynamic_cast. AddGem and
 * AddEffect hash an object's common fields, then those of each subclass it matches. RegistryNames
 * maps object addresses to kind and place, so the registry's lists are hashed without any pointer
 * value.
 */
#include "play/play_fingerprint.h"

#include <unordered_map>
#include <vector>

#include "framework/object_registry.h"
#include "play/active_attack_effect.h"
#include "play/blue_vorl.h"
#include "play/break_effect.h"
#include "play/clear_vorl.h"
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

namespace {

// Indexed by PlayGroup's value, so the order must match the enum's: sixteen names for its sixteen
// groups.
constexpr const char* kNames[kPlayGroups] = {
    "counters", "spawn timers", "flashes", "input",  "background", "player.pos", "player.satellites", "player",
    "score",    "mode",         "gauges",  "chains", "registry",   "gems",       "effects",           "draws",
};

// A kind number for every class of object on the field: the gems by their spawn kind, the effects by theirs
// after them, the laser segments last.
enum ObjectKind : int32_t {
    // The gaps between the gem, effect and segment numbers keep the three families apart. These
    // values enter the hash, so renumbering one changes every fingerprint that holds it.
    kClear = 0, kYellow, kRed, kBlue, kGreen,
    kBreakEffect = 10, kScoreEffect, kActiveRing, kPassiveRing, kLaserFlash,
    kLaserSegment = 20,
    kUnlisted = 30,  // registered but on neither list
};

// The first matching cast wins; a gem of none of these classes hashes as kUnlisted.
int32_t GemKind(const Enemy& gem) {
    if (dynamic_cast<const ClearVorl*>(&gem)) return kClear;
    if (dynamic_cast<const YellowVorl*>(&gem)) return kYellow;
    if (dynamic_cast<const RedVorl*>(&gem)) return kRed;
    if (dynamic_cast<const BlueVorl*>(&gem)) return kBlue;
    if (dynamic_cast<const GreenVorl*>(&gem)) return kGreen;
    return kUnlisted;
}

int32_t EffectKindOf(const Effect& effect) {
    if (dynamic_cast<const LaserEffect*>(&effect)) return kLaserFlash;  // a kind of burst: asked first
    if (dynamic_cast<const BreakEffect*>(&effect)) return kBreakEffect;
    if (dynamic_cast<const ScoreEffect*>(&effect)) return kScoreEffect;
    if (dynamic_cast<const ActiveAttackEffect*>(&effect)) return kActiveRing;
    if (dynamic_cast<const PassiveAttackEffect*>(&effect)) return kPassiveRing;
    return kUnlisted;
}

// Common Enemy fields come first in fixed order. Then every cast below that succeeds adds its
// class's own fields.
void AddGem(PlayHasher& h, const Enemy& gem) {
    h.Add(GemKind(gem));
    h.Add(gem.frameCount);
    h.Add(gem.state);
    h.Add(gem.mode);
    h.Add(gem.alpha);
    h.Add(gem.angle);
    h.Add(gem.pos);
    h.Add(gem.velocity);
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
        // The segment count goes in before the segments, so one gem's segments cannot hash like
        // the start of the next gem.
        h.Add(static_cast<uint64_t>(green->lasers.size()));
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

// Every effect gets its kind, position and alive. Each cast below that succeeds adds its class's
// fields.
void AddEffect(PlayHasher& h, const Effect& effect) {
    h.Add(EffectKindOf(effect));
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
    if (const auto* ring = dynamic_cast<const PassiveAttackEffect*>(&effect)) {
        h.Add(ring->frameCount);
        h.Add(ring->angle);
    }
}

// Every registered object's name: its kind and its place in its list (the gems', the effects', or that of all
// laser segments, the gems' in turn).
class RegistryNames {
public:
    // Places count from 0 in each of the three lists separately. So the second gem and the second
    // effect both have place 1, and only their kinds tell them apart.
    explicit RegistryNames(const PublicData& data) {
        int32_t place = 0;
        for (const auto& gem : data.enemyManage->enemies) Name(gem.get(), GemKind(*gem), place++);
        place = 0;
        for (const auto& effect : data.effectManage->effects) Name(effect.get(), EffectKindOf(*effect), place++);
        place = 0;
        for (const auto& gem : data.enemyManage->enemies) {
            if (const auto* green = dynamic_cast<const GreenVorl*>(gem.get())) {
                for (const auto& laser : green->lasers) {
                    // Only the segment's DrawObj address is named; a lookup by any other address
                    // of it finds nothing and hashes as kUnlisted.
                    names_[static_cast<const ZUV::DrawObj*>(laser.get())] = {kLaserSegment, place++};
                }
            }
        }
    }

    // A list is hashed as its size, then each entry's kind and place looked up by the entry's
    // address. An entry that is not named hashes as kUnlisted with place 0.
    template <class Entry>
    void AddList(PlayHasher& h, const std::vector<ZUV::shared_object<Entry>>& list) const {
        h.Add(static_cast<uint64_t>(list.size()));
        for (const auto& entry : list) {
            const auto found = names_.find(entry.get());
            const Named named = found == names_.end() ? Named{kUnlisted, 0} : found->second;
            h.Add(named.kind);
            h.Add(named.place);
        }
    }

private:
    struct Named {
        int32_t kind;
        int32_t place;
    };

    // Both base addresses are stored because, with multiple inheritance, the DrawObj and ProcObj
    // parts of one object can sit at different addresses. The draw lists and proc lists are looked
    // up through each.
    void Name(const ZUV::GeneralObj* object, int32_t kind, int32_t place) {
        names_[static_cast<const ZUV::DrawObj*>(object)] = {kind, place};
        names_[static_cast<const ZUV::ProcObj*>(object)] = {kind, place};
    }

    // Addresses serve only as lookup keys; the hash sees kinds and places, never the pointers
    // themselves.
    std::unordered_map<const void*, Named> names_;
};

// XOR of the high and low halves keeps bits from all 64 in the 32-bit result.
uint32_t Fold(const PlayHasher& h) { return static_cast<uint32_t>(h.Value() ^ (h.Value() >> 32)); }

}  // namespace

const char* PlayGroupName(PlayGroup group) { return kNames[static_cast<int>(group)]; }

PlayFingerprint FingerprintPlay(const Drev& drev, const FrameDraws& draws) {
    const PublicData& data = *drev.publicData;
    const Player& player = *drev.player;
    const BackManage& back = *drev.backManage;
    const ZUV::Input& input = *drev.playInput;
    // Each group has its own fresh hasher, so a change in one group's fields never moves another
    // group's fingerprint.
    std::array<PlayHasher, kPlayGroups> groups;
    auto group = [&groups](PlayGroup which) -> PlayHasher& { return groups[static_cast<size_t>(which)]; };

    PlayHasher& counters = group(PlayGroup::kCounters);
    counters.Add(drev.frame);
    counters.Add(input.frame);
    counters.Add(back.frameCount);
    counters.Add(player.frameCount);
    for (const SpawnTimer& timer : drev.spawnTimers) group(PlayGroup::kSpawns).Add(timer.counter);
    group(PlayGroup::kFlashes).Add(drev.activeFlash);
    group(PlayGroup::kFlashes).Add(drev.passiveFlash);
    // The play obeys the five recorded bits only; a live input's other bits (button 2) are no part of it.
    group(PlayGroup::kInput).Add(input.current & 0x1Fu);
    group(PlayGroup::kInput).Add(input.previous & 0x1Fu);

    PlayHasher& background = group(PlayGroup::kBackground);
    background.Add(back.shownMode);
    background.Add(back.targetMode);
    background.Add(back.wipeX);

    group(PlayGroup::kPlayerPos).Add(player.pos);
    group(PlayGroup::kPlayerPos).Add(player.velocity);
    PlayHasher& satellites = group(PlayGroup::kSatellites);
    satellites.Add(player.satelliteAngle);
    satellites.Add(static_cast<uint64_t>(player.satelliteTrail.size()));
    for (PlayReal angle : player.satelliteTrail) satellites.Add(angle);
    PlayHasher& rest = group(PlayGroup::kPlayer);
    // Each value goes through Add(int32_t), which sign-extends, so -1 is hashed as the word
    // 0xFFFFFFFFFFFFFFFF.
    for (int32_t value : {player.attackTimer, player.alive, player.mode, player.shieldTimer}) rest.Add(value);
    rest.Add(player.reflectBonus);

    group(PlayGroup::kScore).Add(data.score);
    PlayHasher& mode = group(PlayGroup::kMode);
    mode.Add(data.mode);
    // The three flags go through Add(uint8_t), zero-extended to a word each.
    for (uint8_t flag : {data.wipeRunning, data.passiveAttackRunning, data.modeResetRequest}) mode.Add(flag);
    PlayHasher& gauges = group(PlayGroup::kGauges);
    for (int32_t value : {data.activeGauge, data.activeLevel, data.passiveGauge, data.passiveLevel}) gauges.Add(value);
    PlayHasher& chains = group(PlayGroup::kChains);
    for (int32_t value : {data.chainTimer, data.breakChain, data.escapeChain}) chains.Add(value);

    const ObjectRegistry& registry = ObjectRegistry::Instance();
    // The names are built from this frame's gem and effect lists before the registry's lists are
    // hashed against them.
    const RegistryNames names(data);
    PlayHasher& lists = group(PlayGroup::kRegistry);
    // All four registry lists go into the one group in this order, each prefixed with its size.
    names.AddList(lists, registry.drawList);
    names.AddList(lists, registry.procList);
    names.AddList(lists, registry.pendingDraw);
    names.AddList(lists, registry.pendingProc);
    // Gems are hashed in list order, so a reordering changes the fingerprint even when the set of
    // gems is the same.
    group(PlayGroup::kGems).Add(static_cast<uint64_t>(data.enemyManage->enemies.size()));
    for (const auto& gem : data.enemyManage->enemies) AddGem(group(PlayGroup::kGems), *gem);
    group(PlayGroup::kEffects).Add(static_cast<uint64_t>(data.effectManage->effects.size()));
    for (const auto& effect : data.effectManage->effects) AddEffect(group(PlayGroup::kEffects), *effect);

    group(PlayGroup::kDraws).Add(draws.count);
    // maxima is already a hash of the frame's draws; only its value enters, as one word.
    group(PlayGroup::kDraws).Add(draws.maxima.Value());

    PlayFingerprint fingerprint;
    // Folded in PlayGroup order, which is the order kNames and PlayFingerprint's operator[] use.
    for (size_t i = 0; i < groups.size(); ++i) fingerprint.groups[i] = Fold(groups[i]);
    return fingerprint;
}
