// How the front end starts a play: the play's ways out that the front end owns (back to the title, on to name
// entry or the replay list) are installed, then the play scene is made; the exit scene's maker is installed
// by the start-up. The play reads PublicData's playback and demo flags and the replay path when it is made, so
// they are set before.
#pragma once

#include "framework/public_data/public_data.h"
#include "framework/scene.h"
#include "framework/shared_object.h"

ZUV::ZUV_Scene* NewPlay(const ZUV::shared_object<PublicData>& publicData);
