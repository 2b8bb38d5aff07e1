// Every live effect of the play field, in the order the effects were added. The list and the
// ObjectRegistry own them together; the list removes the effects whose Process has reported them dead.
#pragma once

#include "framework/shared_object.h"
#include "play/field_list.h"

class Effect;

class EffectManage {
public:
    EffectManage() = default;
    EffectManage(const EffectManage&) = delete;
    EffectManage& operator=(const EffectManage&) = delete;

    // Appends the effect and registers it.
    void Add(const ZUV::shared_object<Effect>& effect);
    // Unregisters the effect at `at` and takes it off; gives the position after it.
    FieldList<Effect>::iterator Remove(FieldList<Effect>::iterator at);

    // Once a frame after the enemy list's update: removes, in order, every effect whose last Process
    // reported it dead; it is destroyed right there. An empty handle throws ZUV::detail::nullptr_exception.
    void Update();

    // Empties the list (the start of a play); the registry is left alone.
    void Clear();

    FieldList<Effect> effects;
};
