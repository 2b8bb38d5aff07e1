// One shared context per layer: a DrawControl per draw layer (made without an image map; the objects of a
// layer that draw by key set it) and a ProcControl per process layer. Each is made on its layer's first
// request and lives until the program ends, across plays and scenes.
#pragma once

#include <array>
#include <type_traits>

#include "framework/draw_control.h"
#include "framework/obj_base.h"
#include "framework/shared_object.h"

template <class Context>
class LayerRegistry {
public:
    static constexpr int kLayerCount = 16;

    // The context of a layer from 0 to 15, the same on every call; an empty handle for any other layer.
    ZUV::shared_object<Context> Get(int layer) {
        if (layer < 0 || layer >= kLayerCount) return {};
        ZUV::shared_object<Context>& slot = slots[layer];
        if (!slot) {
            if constexpr (std::is_same_v<Context, ZUV::DrawControl>) {
                slot = ZUV::shared_object<Context>(new ZUV::DrawControl(nullptr));
            } else {
                slot = ZUV::shared_object<Context>(new Context());
            }
        }
        return slot;
    }

private:
    std::array<ZUV::shared_object<Context>, kLayerCount> slots;
};

class DrawControlRegistry : public LayerRegistry<ZUV::DrawControl> {
public:
    static DrawControlRegistry& Instance();
};

class ProcControlRegistry : public LayerRegistry<ZUV::ProcControl> {
public:
    static ProcControlRegistry& Instance();
};
