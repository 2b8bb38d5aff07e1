/*
 * Each registry is a function-local static, made on its first Instance call and kept after that.
 */
#include "framework/layer_registries.h"

DrawControlRegistry& DrawControlRegistry::Instance() {
    static DrawControlRegistry registry;
    return registry;
}

ProcControlRegistry& ProcControlRegistry::Instance() {
    static ProcControlRegistry registry;
    return registry;
}
