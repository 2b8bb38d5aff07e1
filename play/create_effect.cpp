/*
 * Builds an effect of each kind and adds it to the effect manager. The kinds that draw a sheet get
 * it from PublicData's effect animations.
 */
#include "framework/public_data/public_data.h"
#include "play/active_attack_effect.h"
#include "play/break_effect.h"
#include "play/effect.h"
#include "play/effect_manage.h"
#include "play/passive_attack_effect.h"
#include "play/score_effect.h"

ZUV::shared_object<Effect> CreateEffect(const ZUV::weak_object<PublicData>& publicData, const PlayPoint& pos,
                                        EffectKind kind) {
    // at() throws std::out_of_range when a needed sheet index is past the loaded ones, instead of
    // reading past the end.
    const std::vector<Animation>& sheets = publicData->effectAnims;
    switch (kind) {
        case EffectKind::Break:
            // Break and Laser use separate sheets, even though LaserEffect is a BreakEffect.
            return ZUV::shared_object<Effect>(
                new BreakEffect(pos, publicData, sheets.at(PublicData::kBreakEffectAnim)));
        case EffectKind::Score:
            return ZUV::shared_object<Effect>(new ScoreEffect(pos, publicData));
        case EffectKind::ActiveAttack:
            return ZUV::shared_object<Effect>(
                new ActiveAttackEffect(pos, publicData, sheets.at(PublicData::kActiveAttackEffectAnim)));
        case EffectKind::PassiveAttack:
            return ZUV::shared_object<Effect>(new PassiveAttackEffect(pos, publicData));
        case EffectKind::Laser:
            return ZUV::shared_object<Effect>(
                new LaserEffect(pos, publicData, sheets.at(PublicData::kLaserEffectAnim)));
    }
    // An unlisted kind gives an empty handle.
    return {};
}

void AddNewEffect(const ZUV::weak_object<PublicData>& publicData, const PlayPoint& pos, EffectKind kind) {
    publicData->effectManage->Add(CreateEffect(publicData, pos, kind));
}
