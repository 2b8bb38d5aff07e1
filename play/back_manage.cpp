/*
 * Draws the scrolling colour layer and runs the colour wipe. Each Draw lays the shown mode's image
 * in an add blend. While PublicData's mode differs, that image is clipped to the right of the
 * wipe's edge and the new mode's image is drawn to the left with the edge effect. The edge then
 * moves 20 pixels and the enemy manager and player are told. The wipe ends once the edge passes x
 * 860, and the new mode then becomes the shown one.
 */
#include "play/back_manage.h"

#include <cstdint>

#include "framework/public_data/public_data.h"
#include "kit/graphics/draw_state.h"
#include "kit/graphics/mask.h"
#include "play/enemy_manage.h"
#include "play/player.h"
#include "play/replay_random.h"

namespace {

constexpr int kWipeStep = 20;
constexpr int kWipeEnd = 860;

// The colour image of a mode (none for a mode that does not exist).
const char* ColourImage(int mode) {
    // Modes 0 to 3 map to these images in order; any other mode draws nothing.
    static constexpr const char* kImages[4] = {"back_plane.png", "back_red.png", "back_blue.png", "back_green.png"};
    return mode >= 0 && mode < 4 ? kImages[mode] : nullptr;
}

}  // namespace

BackManage::BackManage(const ZUV::shared_object<PublicData>& publicData)
    : drawControl(new ZUV::DrawControl(&publicData->graphHandleMap)), publicData(publicData) {
    mask = kit::LoadMask("file/mask/back_mask.png");
    // These draws are discarded, but they advance the replay generator, so they must stay in this
    // order.
    ReplayRandom(440);
    ReplayRandom(280);
}

BackManage::~BackManage() { kit::DeleteMask(mask); }

void BackManage::Draw(const ZUV::shared_object<Player>& player) {
    PublicData& data = *publicData;
    targetMode = data.mode;
    // Two copies side by side, 640 pixels wide each, moving left and wrapping every 640 pixels.
    const int scroll = static_cast<int>(7 * static_cast<int64_t>(frameCount) % 640);
    auto drawColour = [&](int mode) {
        const char* image = ColourImage(mode);
        if (image == nullptr) return;
        drawControl->DrawGraphWithKey({320.0 - scroll, 240.0, 0.0}, image, 0, 1, 1.0, 0.0);
        drawControl->DrawGraphWithKey({960.0 - scroll, 240.0, 0.0}, image, 0, 1, 1.0, 0.0);
    };

    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 128);
    // While a wipe runs the old colour shows only to the right of the edge; at kNoWipe no clip is
    // set here.
    if (wipeX != kNoWipe) kit::SetDrawArea(wipeX, 0, 640, 480);
    drawColour(shownMode);
    if (shownMode != targetMode) {
        // On the first wipe frame wipeX is still -20, so this area is empty and only the edge
        // effect shows.
        kit::SetDrawArea(0, 0, wipeX, 480);
        data.wipeRunning = 1;
        drawColour(targetMode);
        kit::SetDrawArea(0, 0, 640, 480);
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 220);
        drawControl->DrawGraphWithKey({static_cast<double>(wipeX), 240.0, 0.0}, "effect01.png", 0, 1, 1.0, 0.0);
        wipeX += kWipeStep;
        data.enemyManage->NotifyColourWipe(targetMode, wipeX);
        // The player takes the new mode once the edge has reached its x.
        if (player->pos.x <= wipeX) player->mode = data.mode;
        // Stepping by 20 from -20, the edge passes 860 on the 45th wipe frame.
        if (wipeX > kWipeEnd) {
            shownMode = targetMode;
            wipeX = kNoWipe;
            data.wipeRunning = 0;
        }
    }
    // Restores the full screen, which also undoes the clip set above when no new colour was drawn.
    kit::SetDrawArea(0, 0, 640, 480);

    ++frameCount;
    // The test uses the count after the increment, so the first 440 draw comes on the 300th call
    // and the first 280 draw on the 180th.
    if (frameCount % 300 == 0) ReplayRandom(440);
    if (frameCount % 180 == 0) ReplayRandom(280);
}
