// Every live effect of the play field, in the order the effects were added.
#pragma once

#include <list>

#include "framework/shared_object.h"

class Effect;

class EffectManage {
public:
    EffectManage() = default;
    EffectManage(const EffectManage&) = delete;
    EffectManage& operator=(const EffectManage&) = delete;

    // Empties the list: it is taken out whole first, then the effects' handles go from the front to the
    // back, so an effect's destructor never meets a half-emptied list.
    void Clear();

    std::list<ZUV::shared_object<Effect>> effects;
};
