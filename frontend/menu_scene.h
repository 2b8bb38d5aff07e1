// What the four menu scenes (title, name entry, ranking, replay list) share: the shared state, a menu input
// of 16 bits that records nothing, a drawing context over the image map and ten digit images, and the
// menu keys. Each scene is made anew for every visit, inside the Update of the scene before it.
//
// Menu keys: a direction acts in an update in which its bit is held and the count of updates in a row with
// any bit held is 1 modulo the scene's repeat period (on the first update of holding, then every period);
// a button acts on a new press only: set now, clear in the previous update. So a button held across the
// change of scene is not a new press.
#pragma once

#include <cstdint>
#include <string>

#include "framework/draw_control.h"
#include "framework/input.h"
#include "framework/public_data/public_data.h"
#include "framework/scene.h"
#include "framework/shared_object.h"
#include "frontend/digit_images.h"
#include "kit/input/pad_key_table.h"

namespace menu_key {
constexpr uint32_t kDown = kit::PAD_INPUT_DOWN;
constexpr uint32_t kLeft = kit::PAD_INPUT_LEFT;
constexpr uint32_t kRight = kit::PAD_INPUT_RIGHT;
constexpr uint32_t kUp = kit::PAD_INPUT_UP;
constexpr uint32_t kButton1 = kit::PAD_INPUT_1;
constexpr uint32_t kButton2 = kit::PAD_INPUT_2;
}  // namespace menu_key

class MenuScene : public ZUV::ZUV_Scene {
protected:
    // digitFont: the key of the image the ten digits are cut from.
    MenuScene(const ZUV::shared_object<PublicData>& publicData, const std::string& digitFont);

    // The direction bit acts in this update, repeating every repeatPeriod updates while input is held.
    bool DirectionActs(uint32_t bit, int repeatPeriod) const;
    // The button bit is pressed anew in this update.
    bool NewPress(uint32_t bit) const;

    const int* Digits() const { return digits.Handles(); }
    // A mapped image centred on (x, y), unscaled, turned by angleDeg degrees.
    void DrawImage(const std::string& key, int x, int y, double angleDeg = 0.0);

    // Destroyed in the reverse order: the digit images first, the shared state last.
    ZUV::shared_object<PublicData> publicData;
    ZUV::shared_object<ZUV::Input> menuInput;
    ZUV::shared_object<ZUV::DrawControl> drawControl;

private:
    DigitImages digits;
};
