// The effects of the play field: the bursts, score factors, attack rings and laser flashes that the gems
// leave behind. Each is drawn on its kind's layer and processed on layer 2, after every gem. An effect is
// made by CreateEffect and lives in the effect list and the ObjectRegistry until its Process gives false.
#pragma once


#include "framework/obj_base.h"
#include "framework/shared_object.h"
#include "play/play_point.h"

class PublicData;

enum class EffectKind {
    Break = 0,          // a broken gem's burst
    Score = 1,          // the factor a break was scored with
    ActiveAttack = 2,   // the ring a red gem's break sends bouncing round the field
    PassiveAttack = 3,  // the ring a charged blue gem leaves
    Laser = 4,          // a reflected laser segment's flash
};

class Effect : public ZUV::GeneralObj {
public:
    static constexpr int kProcessLayer = 2;

    Effect(int drawLayer, const ZUV::weak_object<PublicData>& publicData, const PlayPoint& pos)
        : GeneralObj(drawLayer, kProcessLayer), publicData(publicData), pos(pos) {}

    ZUV::weak_object<PublicData> publicData;
    PlayPoint pos;  // the effect's centre
};

// A new effect of the kind at pos, in a strong handle of its own, not yet listed. The burst, both rings and
// the laser flash each draw one number from the replay generator here; the score factor draws none.
ZUV::shared_object<Effect> CreateEffect(const ZUV::weak_object<PublicData>& publicData, const PlayPoint& pos,
                                        EffectKind kind);

// CreateEffect, then onto PublicData's effect list (and into the registry).
void AddNewEffect(const ZUV::weak_object<PublicData>& publicData, const PlayPoint& pos, EffectKind kind);
