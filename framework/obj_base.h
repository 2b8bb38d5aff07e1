// The bases of the objects on the play field: DrawObj for what is drawn, ProcObj for what is advanced once
// a frame, GeneralObj for what is both. Each takes the shared context of its layer (0 to 15; lower layers
// come first) from the layer registries; an object on a layer outside 0 to 15 gets an empty context.
// Constructing an object registers nothing: its owner adds it to the ObjectRegistry.
#pragma once

#include <cstdint>

#include "framework/draw_control.h"
#include "framework/shared_object.h"

namespace ZUV {

// The per-layer process context: shared by the objects of a process layer, holding nothing.
class ProcControl {};

class DrawObj {
public:
    explicit DrawObj(int layer);
    DrawObj(const DrawObj&) = delete;
    DrawObj& operator=(const DrawObj&) = delete;

    virtual void Draw() = 0;
    virtual ~DrawObj() = default;

    shared_object<DrawControl> drawControl;  // the draw layer's context
    int32_t layer;                           // the draw layer, as passed
};

class ProcObj {
public:
    explicit ProcObj(int layer);
    ProcObj(const ProcObj&) = delete;
    ProcObj& operator=(const ProcObj&) = delete;

    // One frame of the object: true while it lives on.
    virtual bool Process() = 0;
    virtual ~ProcObj() = default;

    shared_object<ProcControl> procControl;  // the process layer's context
    int32_t layer;                           // the process layer, as passed
    uint8_t alive = 1;                       // the last result of Process, written by ObjectRegistry::Update
};

// Drawn and processed; its draw and process layers may differ (DrawObj::layer, ProcObj::layer).
class GeneralObj : public DrawObj, public ProcObj {
public:
    GeneralObj(int drawLayer, int procLayer) : DrawObj(drawLayer), ProcObj(procLayer) {}
};

}  // namespace ZUV
