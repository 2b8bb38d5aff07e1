/*
 * Each object takes its layer's context when it is constructed, so the objects of one layer share
 * it.
 */
#include "framework/obj_base.h"

#include "framework/layer_registries.h"

namespace ZUV {

DrawObj::DrawObj(int layer) : drawControl(DrawControlRegistry::Instance().Get(layer)), layer(layer) {}

ProcObj::ProcObj(int layer) : procControl(ProcControlRegistry::Instance().Get(layer)), layer(layer) {}

}  // namespace ZUV
