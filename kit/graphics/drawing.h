// Drawing images into the back screen. Every call honours the drawing state (blend mode, brightness,
// filtering, draw area, mask) and changes none of it; see the renderer's rules for the exact pixels.
// A bad handle gives -1 and draws nothing; otherwise 0, also when nothing is visible.
#pragma once

namespace kit {

// Texel (0,0) of the image on pixel (x, y), unscaled. trans 1 uses the image's alpha, 0 ignores it.
int DrawGraph(int x, int y, int graphHandle, int trans);
// The image centred on (x, y), scaled, turned by angle radians (clockwise on the screen) and mirrored
// left to right when turn is non-zero.
int DrawRotaGraph(int x, int y, double scale, double angle, int graphHandle, int trans, int turn = 0);
// The srcWidth x srcHeight rectangle at (srcX, srcY) of the image, drawn as DrawRotaGraph draws a whole
// image. Nothing when the size is below 1 or the rectangle does not start inside the image; a rectangle
// running past the image's edge is cut there.
int DrawRectRotaGraph(int x, int y, int srcX, int srcY, int srcWidth, int srcHeight, double scale, double angle,
                      int graphHandle, int trans, int turn = 0);
// The image stretched from corner (x1, y1) to corner (x2, y2), the second corner excluded; reversed
// corners mirror it, equal ones draw nothing.
int DrawExtendGraph(int x1, int y1, int x2, int y2, int graphHandle, int trans);
// The image's top-left, top-right, bottom-right and bottom-left corners placed on four points.
int DrawModiGraphF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int graphHandle,
                   int trans);

}  // namespace kit
