/*
 * Installs the front end's three exit makers, then makes the play scene, so the exits are in place
 * before Drev's constructor runs.
 */
#include "frontend/new_play.h"

#include "frontend/name_entry.h"
#include "frontend/replay_select.h"
#include "frontend/title.h"
#include "play/drev.h"
#include "play/scene_exits.h"

ZUV::ZUV_Scene* NewPlay(const ZUV::shared_object<PublicData>& publicData) {
    SetPlayExit(PlayExit::kTitle, MakerOf<Title>());
    SetPlayExit(PlayExit::kName, MakerOf<Name>());
    SetPlayExit(PlayExit::kReplaySelect, MakerOf<ReplaySelect>());
    return new Drev(publicData);
}
