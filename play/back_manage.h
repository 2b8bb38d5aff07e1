// The coloured layer of the play field: the image of the shown mode, added over the back image and
// scrolling left 7 pixels a frame; and, when the field's mode changes, the colour wipe that sweeps the new
// colour in from the left, 20 pixels a drawn frame, handing the new mode to every gem its edge reaches and,
// once the edge is at the ship, to the player. It also draws two numbers from the replay generator, unused,
// at fixed counts of its drawings. Everything here happens in the drawing half of a frame, and replays
// depend on all of it.
#pragma once

#include <cstdint>

#include "framework/draw_control.h"
#include "framework/shared_object.h"

class Player;
class PublicData;

class BackManage {
public:
    static constexpr int kNoWipe = -20;  // wipeX while no wipe has begun

    // Loads the (unused) back mask and draws twice from the replay generator (before the play reseeds it).
    explicit BackManage(const ZUV::shared_object<PublicData>& publicData);
    ~BackManage();
    BackManage(const BackManage&) = delete;
    BackManage& operator=(const BackManage&) = delete;

    // One drawn frame: the colours, a step of the wipe while PublicData's mode differs from the shown one
    // (wipeRunning is 1 meanwhile), the count of drawings and its generator draws at every 300th (440) and
    // every 180th (280). A mode that returns to the shown one mid-wipe leaves the wipe standing where it is.
    void Draw(const ZUV::shared_object<Player>& player);

    int32_t shownMode = 0;
    int32_t targetMode = 0;
    int32_t frameCount = 0;  // Draw calls so far
    int32_t wipeX = kNoWipe;  // the wipe's edge in screen pixels
    int32_t mask;
    ZUV::shared_object<ZUV::DrawControl> drawControl;
    ZUV::weak_object<PublicData> publicData;
};
