/*
 * The exit scene ends the loop by leaving next empty; its destructor releases images and sounds
 * before KitEnd.
 */
#include "scenes/start/parting.h"

#include "kit/graphics/images.h"
#include "kit/kit.h"
#include "kit/sound/sound.h"
#include "play/scene_exits.h"

Parting::Parting(const ZUV::shared_object<PublicData>& publicData) : publicData(publicData) {}

Parting::~Parting() {
    kit::InitGraph(0);
    kit::InitSoundMem();
    kit::KitEnd();
}

bool Parting::Update() {
    next = nullptr;
    return false;
}

void InstallExitScene() {
    SetPlayExit(PlayExit::kParting, MakerOf<Parting>());
}
