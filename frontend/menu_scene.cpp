#include "frontend/menu_scene.h"

MenuScene::MenuScene(const ZUV::shared_object<PublicData>& shared, const std::string& digitFont)
    : publicData(shared),
      menuInput(new ZUV::Input(16, false)),
      drawControl(new ZUV::DrawControl(&shared->graphHandleMap)),
      digits(shared->graphHandleMap, digitFont) {}

bool MenuScene::DirectionActs(uint32_t bit, int repeatPeriod) const {
    // The hold count is 16 bits and wraps to negative after 32767 updates of holding; the repeat then
    // pauses until the count is positive again, some nine minutes later.
    return (menuInput->current & bit) != 0 && menuInput->anyHoldFrames % repeatPeriod == 1;
}

bool MenuScene::NewPress(uint32_t bit) const {
    return (menuInput->current & bit) != 0 && (menuInput->previous & bit) == 0;
}

void MenuScene::DrawImage(const std::string& key, int x, int y, double angleDeg) {
    drawControl->DrawGraphWithKey(ZUV::Position{static_cast<double>(x), static_cast<double>(y)}, key, 0, 1, 1.0,
                                  angleDeg);
}
