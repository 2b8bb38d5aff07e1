/*
 * Installs the exit scene for the menus, then runs the scene loop from the start-up scene.
 */
#include "scenes/start/game_main.h"

#include "scenes/start/parting.h"
#include "scenes/start/preview.h"
#include "scenes/start/scene_loop.h"

int GameMain() {
    InstallExitScene();
    return RunSceneLoop([](const ZUV::shared_object<PublicData>& publicData) { return new Preview(publicData); });
}
