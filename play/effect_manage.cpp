/*
 * Keeps the effect list: the field-list helpers keep list and registry in step, and Update sweeps
 * out effects whose alive flag is zero.
 */
#include "play/effect_manage.h"

#include "play/effect.h"

void EffectManage::Add(const ZUV::shared_object<Effect>& effect) { AddToField(effects, effect); }

FieldList<Effect>::iterator EffectManage::Remove(FieldList<Effect>::iterator at) {
    return RemoveFromField(effects, at);
}

void EffectManage::Update() {
    for (auto at = effects.begin(); at != effects.end();) {
        if ((*at)->ProcObj::alive == 0) {
            // Remove gives back the next position, so the loop steps on only in the other branch.
            at = Remove(at);
        } else {
            ++at;
        }
    }
}

void EffectManage::Clear() { ClearField(effects); }
