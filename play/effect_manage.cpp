#include "play/effect_manage.h"

void EffectManage::Clear() {
    std::list<ZUV::shared_object<Effect>> unlinked;
    unlinked.swap(effects);
    while (!unlinked.empty()) unlinked.pop_front();
}
