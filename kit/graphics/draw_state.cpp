/*
 * Keeps the one drawing state in a file-level object that the setters change and CurrentDrawState
 * hands out by reference, so the renderer sees each change at once. Setters that take a mode check
 * it before writing anything, so a refused call leaves every field as it was; ResetDrawState
 * brings back the DrawState defaults.
 */
#include "kit/graphics/draw_state.h"

#include <algorithm>
#include <utility>

#include "kit/backend/backend.h"

namespace kit {

namespace {

DrawState g_state;

int Clamp255(int value) { return std::clamp(value, 0, 255); }

}  // namespace

int SetDrawBlendMode(int mode, int param) {
    // The mode is checked before either field is written, so -1 also leaves the old parameter in
    // place.
    if (mode != KIT_BLENDMODE_NOBLEND && mode != KIT_BLENDMODE_ALPHA && mode != KIT_BLENDMODE_ADD) return -1;
    g_state.blendMode = mode;
    g_state.blendParam = Clamp255(param);
    return 0;
}

int SetDrawBright(int red, int green, int blue) {
    g_state.brightRed = Clamp255(red);
    g_state.brightGreen = Clamp255(green);
    g_state.brightBlue = Clamp255(blue);
    return 0;
}

int SetDrawMode(int mode) {
    if (mode != KIT_DRAWMODE_NEAREST && mode != KIT_DRAWMODE_BILINEAR) return -1;
    g_state.drawMode = mode;
    return 0;
}

int SetDrawArea(int x1, int y1, int x2, int y2) {
    // Corners are put in order before clamping, so (100, 50, 20, 10) gives left 20, right 100, top
    // 10, bottom 50.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    g_state.areaLeft = std::clamp(x1, 0, kScreenWidth);
    g_state.areaRight = std::clamp(x2, 0, kScreenWidth);
    g_state.areaTop = std::clamp(y1, 0, kScreenHeight);
    g_state.areaBottom = std::clamp(y2, 0, kScreenHeight);
    return 0;
}

const DrawState& CurrentDrawState() { return g_state; }

void ResetDrawState() { g_state = DrawState{}; }

}  // namespace kit
