// The renderer: every image draw of the kit ends here. It paints into the back screen on the CPU and is
// deterministic: integer blending and a double-precision inverse mapping evaluated afresh for each pixel,
// so the same calls give the same picture on every machine and every build. Where the processor has AVX2,
// turned and scaled bilinear rows are sampled eight points at a time (chosen at run time); the pixels are
// the same, and tests hold both ways to the rules. Turned and scaled draws whose alpha counts pass over the
// pixels that could sample only transparent texels, which would stay as they are.
//
// The pixel rules. Colours are 8-bit straight (not premultiplied) ARGB; mul(a, b) = (a*b + 127) / 255 in
// integers, so mul(x, 255) = x and mul(x, 0) = 0.
//
//  1. Pixel (px, py) has its centre at (px+0.5, py+0.5). DrawGraph(x, y) puts texel (0,0) on pixel (x, y).
//  2. DrawGraph, DrawRotaGraph, DrawRectRotaGraph and DrawExtendGraph share one core: for each pixel centre
//     inside the clipped bounding box the source point (u, v) is found in double:
//       d = centre - (x, y);  u = (dx cos a + dy sin a) * r + w/2;  v = (-dx sin a + dy cos a) * r + h/2,
//       where r = 1/s is rounded to a double once for the whole draw (no division per pixel);
//       turn (mirror): u = w - u.
//     The pixel is covered iff 0 <= u < w and 0 <= v < h (half-open: no pixel is drawn twice by two
//     images that meet, top and left edges belong to the image). Positive angles turn clockwise on the
//     screen (y grows downwards). An odd-sized image at an integer centre starts half a texel left and up.
//     DrawExtendGraph: u = (px+0.5-x1) * w / (x2-x1), likewise v; x2 == x1 or y2 == y1 draws nothing,
//     x2 < x1 (y2 < y1) mirrors. A scale <= 0, inputs that are not finite, or a bounding box beyond
//     +-2^20 pixels draw nothing.
//  3. Nearest filtering takes texel (floor u, floor v). Bilinear filtering samples at (u-0.5, v-0.5) with
//     weights floor(frac * 256) (0..255), fetches texels clamped to the image's own rectangle (a part
//     cut from a sheet never shows its neighbours) and interpolates A, R, G and B independently:
//     (sum of c * wx * wy + 32768) >> 16. At integer alignment with even sizes bilinear equals nearest.
//  4. Fast paths (unrotated, unmirrored scale-1 draws: DrawGraph, the full-screen copies and the noise)
//     give exactly the core's pixels; a randomised test holds them to it.
//  5. DrawModiGraphF draws two triangles, (TL, TR, BR) and (TL, BR, BL), with the float corners widened to
//     double. A pixel is covered when its centre is inside by the edge functions, ties going to top and
//     left edges, whichever way the corners wind; the shared diagonal is never drawn twice. (u, v) is the
//     barycentric blend of (0,0), (w,0), (w,h), (0,h); zero-area triangles draw nothing; sampling as in 3.
//  6. trans 1 uses the image's alpha channel, trans 0 treats it as 255. There is no colour key: BMP, JPEG,
//     MakeGraph, captures and soft-image copies are opaque where they carry no alpha of their own (soft
//     images keep their fourth byte).
//  7. Bright: src.rgb = mul(src.rgb, bright.rgb), alpha untouched, before blending. ClearDrawScreen and
//     GetDrawScreenGraph ignore it.
//  8. Blending, with a = mul(src.a, param) and param clamped to 0..255:
//       NOBLEND: a = src.a (the parameter is ignored; the image's alpha still counts)
//       ALPHA:   dst = (src * a + dst * (255 - a) + 127) / 255
//       ADD:     dst = min(255, dst + mul(src, a))
//     NOBLEND blends as ALPHA does. The back screen's alpha is always 255.
//  9. Per pixel: draw area -> mask (mask use on and mask byte != 0: skipped) -> sample -> bright -> blend.
//     Draw area and mask apply to image draws only, not to ClearDrawScreen, GetDrawScreenGraph or DrawMask.
// 10. DrawRectRotaGraph draws nothing when sw < 1, sh < 1 or (sx, sy) lies outside the image; a rectangle
//     that starts inside but runs past the edge is cut at the edge.
// 11. DerivationGraph with w < 1, h < 1 or a rectangle not inside its source gives -1. Parts share the
//     parent's pixels and keep them alive, so deleting the parent first is safe.
// 12. GetDrawScreenGraph copies the rectangle, clipped to the screen and to the target image, with alpha
//     255. MakeGraph starts as (0,0,0,0).
// 13. ScreenFlip shows a copy: the back screen keeps its contents.
// 14. DrawMask is clipped to the mask screen and ANDs, ORs or copies bytes; FillMaskScreen(f) writes 0 for
//     f == 0 and 0xFF otherwise; LoadMask keeps the blue byte as it is (any non-zero byte masks).
// 15. Decoding: PNG to 8-bit (palette and transparency expanded, grey expanded, 16-bit reduced, interlace
//     handled, gamma and colour profiles ignored); JPEG to 8-bit RGB (greyscale expanded, CMYK refused);
//     BMP uncompressed 1/4/8/24/32-bit, top-down or bottom-up, the 32-bit fourth byte ignored (opaque).
//     Sides beyond 8192 are refused.
#pragma once

#include <cstdint>

namespace kit {

struct AlphaReach;

// A rectangle of pixels to draw from, inside a larger buffer (a part of a sheet) or the whole of it.
struct Texture {
    const uint32_t* origin = nullptr;  // texel (0,0)
    int stride = 0;                    // pixels from one row to the next
    int width = 0;
    int height = 0;
    // Where its visible texels can show, when known: draws whose alpha counts skip the pixels outside.
    const AlphaReach* reach = nullptr;
};

// The inverse mapping of rule 2 for a rotated, scaled and perhaps mirrored draw centred on a point. The
// frame is the rectangle the caller asked for; the texture may be smaller when that rectangle runs past
// the image's edge, and then what would be sampled beyond it is not covered.
struct AffineMap {
    double centreX = 0, centreY = 0;
    double cosAngle = 1, sinAngle = 0;
    double scale = 1;
    bool turn = false;
    int frameWidth = 0, frameHeight = 0;
};

// The drawing calls' entry points: each reads the current drawing state and mask.
// DrawGraph at (x, y) is the affine draw centred on (x + w/2, y + h/2) at scale 1.
// Takes the fast path when the map is a plain integer translation, otherwise the core.
void DrawTextureAffine(const Texture& texture, const AffineMap& map, bool trans);
void DrawTextureStretched(const Texture& texture, int x1, int y1, int x2, int y2, bool trans);
void DrawTextureQuad(const Texture& texture, const double xs[4], const double ys[4], bool trans);

// The two ways of drawing an affine map, exposed so that tests can hold the fast path to the core.
void DrawAffineCore(const Texture& texture, const AffineMap& map, bool trans);
// False (and nothing drawn) when the map is not a translation the fast path can take.
bool DrawAffineFast(const Texture& texture, const AffineMap& map, bool trans);

}  // namespace kit
