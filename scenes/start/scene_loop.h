// The game's one main loop. It makes the shared state and the first scene, then gives the current scene
// one Update per frame, flips the screen and handles window events. A change of scene runs in this order:
// the new scene is made inside the old one's Update, the old scene's OnLeave runs, then the new one's
// OnEnter, then the old scene is destroyed, and only then the frame is flipped. A scene that hands over to
// nothing ends the loop at once, without a flip; a closed window ends it after the frame.
#pragma once

#include <functional>

#include "framework/public_data/public_data.h"
#include "framework/scene.h"
#include "framework/shared_object.h"

using FirstSceneMaker = std::function<ZUV::ZUV_Scene*(const ZUV::shared_object<PublicData>& publicData)>;

// Runs until the game ends; the last scene is destroyed, then the shared state. Gives 0.
int RunSceneLoop(const FirstSceneMaker& makeFirstScene);
