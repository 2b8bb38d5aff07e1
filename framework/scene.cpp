/*
 * The outgoing scene leaves before the incoming one enters; a null next skips the entering.
 */
#include "framework/scene.h"

namespace ZUV {

ZUV_Scene* ZUV_Scene::Transition() {
    OnLeave();
    if (next) next->OnEnter();
    return next;
}

}  // namespace ZUV
