#include "scenes/start/scene_loop.h"

#include "kit/kit.h"

int RunSceneLoop(const FirstSceneMaker& makeFirstScene) {
    ZUV::shared_object<PublicData> publicData(new PublicData);
    ZUV::shared_object<ZUV::ZUV_Scene> current(makeFirstScene(publicData));
    for (;;) {
        if (!current->Update()) {
            // Until the loop takes it over here, the next scene is owned by nobody.
            const ZUV::shared_object<ZUV::ZUV_Scene> following(current->Transition());
            if (!following) break;
            current = following;  // the old scene goes now, after the new one's OnEnter
        }
        kit::ScreenFlip();
        if (kit::ProcessMessage() == -1) break;
    }
    current = ZUV::shared_object<ZUV::ZUV_Scene>();
    publicData = ZUV::shared_object<PublicData>();
    return 0;
}
