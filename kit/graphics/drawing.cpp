/*
 * Turns each public draw call into a lookup of the image by handle and one renderer call.
 * DrawGraph, DrawRotaGraph and DrawRectRotaGraph describe the draw as an AffineMap about a centre
 * point built by CentredMap, while DrawExtendGraph and DrawModiGraphF hand over corners. A failed
 * lookup returns -1 before anything is drawn, and trans is reduced to a bool.
 */
#include "kit/graphics/drawing.h"

#include <algorithm>
#include <cmath>

#include "kit/graphics/image_store.h"
#include "kit/graphics/renderer.h"
#include "kit/system/deterministic_trig.h"

namespace kit {

namespace {

// The frame size is what the map centres on; the angle's cosine and sine are taken once here
// through the kit's Cos and Sin.
AffineMap CentredMap(double centreX, double centreY, double scale, double angle, bool turn, int width, int height) {
    AffineMap map;
    map.centreX = centreX;
    map.centreY = centreY;
    map.cosAngle = Cos(angle);
    map.sinAngle = Sin(angle);
    map.scale = scale;
    map.turn = turn;
    map.frameWidth = width;
    map.frameHeight = height;
    return map;
}

}  // namespace

int DrawGraph(int x, int y, int graphHandle, int trans) {
    const Image* image = FindImage(graphHandle);
    if (image == nullptr) return -1;
    // The centre sits half the image past (x, y), so at scale 1 and angle 0 texel (0,0) lands on
    // (x, y): a 32 x 20 image at (10, 10) is centred on (26, 20).
    const AffineMap map =
        CentredMap(x + image->width / 2.0, y + image->height / 2.0, 1.0, 0.0, false, image->width, image->height);
    DrawTextureAffine(image->AsTexture(), map, trans != 0);
    return 0;
}

int DrawRotaGraph(int x, int y, double scale, double angle, int graphHandle, int trans, int turn) {
    const Image* image = FindImage(graphHandle);
    if (image == nullptr) return -1;
    const AffineMap map = CentredMap(x, y, scale, angle, turn != 0, image->width, image->height);
    // Only this call passes the cached alpha reach, which AsTextureWithReach finds again when the
    // pixels have changed.
    DrawTextureAffine(image->AsTextureWithReach(), map, trans != 0);
    return 0;
}

int DrawRectRotaGraph(int x, int y, int srcX, int srcY, int srcWidth, int srcHeight, double scale, double angle,
                      int graphHandle, int trans, int turn) {
    const Image* image = FindImage(graphHandle);
    if (image == nullptr) return -1;
    // A rectangle that does not start inside the image draws nothing but still counts as success.
    if (srcWidth < 1 || srcHeight < 1 || srcX < 0 || srcY < 0 || srcX >= image->width || srcY >= image->height) {
        return 0;
    }
    Texture texture = image->AsTexture();
    // The origin moves to the rectangle's first texel; the stride stays the buffer's row length.
    texture.origin += static_cast<size_t>(srcY) * texture.stride + srcX;
    texture.width = std::min(srcWidth, image->width - srcX);
    texture.height = std::min(srcHeight, image->height - srcY);
    // The frame keeps the uncut size, so a cut rectangle stays where the whole one would be: an
    // image 64 wide with srcX 48 and srcWidth 32 gives a texture 16 wide in a 32-wide frame.
    const AffineMap map = CentredMap(x, y, scale, angle, turn != 0, srcWidth, srcHeight);
    DrawTextureAffine(texture, map, trans != 0);
    return 0;
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, int graphHandle, int trans) {
    const Image* image = FindImage(graphHandle);
    if (image == nullptr) return -1;
    DrawTextureStretched(image->AsTexture(), x1, y1, x2, y2, trans != 0);
    return 0;
}

int DrawModiGraphF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int graphHandle,
                   int trans) {
    const Image* image = FindImage(graphHandle);
    if (image == nullptr) return -1;
    const double xs[4] = {x1, x2, x3, x4};
    const double ys[4] = {y1, y2, y3, y4};
    DrawTextureQuad(image->AsTexture(), xs, ys, trans != 0);
    return 0;
}

}  // namespace kit
