#include "play/scene_exits.h"

#include <array>
#include <utility>

namespace {

// A function-local static, built on first use, holds one maker per PlayExit.
std::array<SceneMaker, 4>& Makers() {
    static std::array<SceneMaker, 4> makers;
    return makers;
}

}  // namespace

// The enum's four values index the array's four slots directly.
void SetPlayExit(PlayExit exit, SceneMaker maker) { Makers()[static_cast<size_t>(exit)] = std::move(maker); }

ZUV::ZUV_Scene* MakePlayExit(PlayExit exit, const ZUV::shared_object<PublicData>& publicData) {
    const SceneMaker& maker = Makers()[static_cast<size_t>(exit)];
    return maker ? maker(publicData) : nullptr;
}
