// The scenes a play hands over to: the title, name entry, the replay list and the exit scene. They sit
// above the play (the front end and the start-up), so the play makes them through makers those install.
// An exit without a maker gives no scene, which ends the scene loop.
#pragma once

#include <functional>

#include "framework/scene.h"
#include "framework/shared_object.h"

class PublicData;

enum class PlayExit { kTitle, kName, kReplaySelect, kParting };

using SceneMaker = std::function<ZUV::ZUV_Scene*(const ZUV::shared_object<PublicData>& publicData)>;

// The maker of a scene made from the PublicData handle alone.
template <class Scene>
SceneMaker MakerOf() {
    return [](const ZUV::shared_object<PublicData>& publicData) { return new Scene(publicData); };
}

// Installs the maker of one exit; an empty function takes it away.
void SetPlayExit(PlayExit exit, SceneMaker maker);
// A new scene for the exit, made with the play's PublicData handle; null when nothing is installed.
ZUV::ZUV_Scene* MakePlayExit(PlayExit exit, const ZUV::shared_object<PublicData>& publicData);
