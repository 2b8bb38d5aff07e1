// The drawing state every image draw reads: blend mode, brightness, filtering, draw area and mask use.
// It persists until changed; no draw call changes it.
#pragma once

namespace kit {

constexpr int KIT_BLENDMODE_NOBLEND = 0;  // the image's own alpha only
constexpr int KIT_BLENDMODE_ALPHA = 1;    // alpha scaled by the parameter
constexpr int KIT_BLENDMODE_ADD = 2;      // added, scaled by alpha and the parameter

constexpr int KIT_DRAWMODE_NEAREST = 0;
constexpr int KIT_DRAWMODE_BILINEAR = 1;

// The parameter is clamped to 0..255. An unknown mode gives -1 and changes nothing.
int SetDrawBlendMode(int mode, int param);
// Multipliers of the red, green and blue channels, clamped to 0..255 (255: unchanged).
int SetDrawBright(int red, int green, int blue);
// KIT_DRAWMODE_NEAREST or KIT_DRAWMODE_BILINEAR; anything else gives -1 and changes nothing.
int SetDrawMode(int mode);
// The clip rectangle: corners put in order and clamped to the screen; the right and bottom edges are
// outside the area.
int SetDrawArea(int x1, int y1, int x2, int y2);

struct DrawState {
    int blendMode = KIT_BLENDMODE_NOBLEND;
    int blendParam = 255;
    int brightRed = 255, brightGreen = 255, brightBlue = 255;
    int drawMode = KIT_DRAWMODE_NEAREST;
    int areaLeft = 0, areaTop = 0, areaRight = 640, areaBottom = 480;
};

// The state as it stands, for the renderer.
const DrawState& CurrentDrawState();
void ResetDrawState();

}  // namespace kit
