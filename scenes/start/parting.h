// The exit scene: its first Update ends the scene loop, and destroying it frees every image and sound and
// shuts the kit down. It is the one place the kit is shut down after a good start.
#pragma once

#include "framework/public_data/public_data.h"
#include "framework/scene.h"
#include "framework/shared_object.h"

class Parting : public ZUV::ZUV_Scene {
public:
    explicit Parting(const ZUV::shared_object<PublicData>& publicData);
    ~Parting() override;

    bool Update() override;

private:
    ZUV::shared_object<PublicData> publicData;
};

// Lets the title menu and the play's pause menu make the exit scene (they sit below the start-up).
void InstallExitScene();
