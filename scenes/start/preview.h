// The start-up scene. Making it starts the game: the start-up question (full screen or a window), the kit,
// the archive settings, a look at the game data (data_check.h), every sound and image, the three effect
// animations, the enemy and effect lists and the shared state's start values. It lives for one frame and
// draws nothing.
#pragma once

#include "framework/public_data/public_data.h"
#include "framework/scene.h"
#include "framework/shared_object.h"

class Preview : public ZUV::ZUV_Scene {
public:
    // Whether the start-up names the game data it cannot read. A player's game does; the demo recorder,
    // whose runs play without the data on purpose, skips it.
    enum class DataCheck { kReport, kSkip };

    // Ends the process with 1 when the start-up question is cancelled, and with -1 when the kit cannot
    // start.
    explicit Preview(const ZUV::shared_object<PublicData>& publicData, DataCheck dataCheck = DataCheck::kReport);

    // Hands over to the next scene at once.
    bool Update() override;

private:
    ZUV::shared_object<PublicData> publicData;
};
