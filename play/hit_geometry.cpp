/*
 * Two hit tests in the plane, both in rounded play arithmetic. SegmentCircleHit first checks the
 * circle's distance from the segment's line, then where its centre falls along the segment.
 * CircleQuadHit runs SegmentCircleHit on each of the four edges, then checks whether the centre
 * lies inside the quad.
 */
#include "play/hit_geometry.h"

#include "play/play_real.h"

namespace {

PlayReal Length(PlayReal x, PlayReal y) { return Sqrt(x * x + y * y); }

}  // namespace

bool SegmentCircleHit(const PlayPoint& a, const PlayPoint& b, const PlayPoint& c, PlayReal r) {
    const PlayReal abX = b.x - a.x;
    const PlayReal abY = b.y - a.y;
    const PlayReal length = Length(abX, abY);
    const PlayReal nX = abX / length;
    const PlayReal nY = abY / length;
    const PlayReal acX = c.x - a.x;
    const PlayReal acY = c.y - a.y;
    // The cross product of the unit direction with a-to-c is c's signed distance from the line.
    // For a (0,0), b (10,0), c (5,3) it is 0*5 - 3*1 = -3, so the magnitude is 3.
    if (Abs(nY * acX - acY * nX) > r) return false;
    const PlayReal bcX = c.x - b.x;
    const PlayReal bcY = c.y - b.y;
    const PlayReal da = acX * nX + acY * nY;
    const PlayReal db = bcX * nX + bcY * nY;
    // Projections of opposite sign, or one of them zero, put c's foot between a and b, ends
    // included.
    if (da * db <= 0) return true;
    return Length(acX, acY) < r || Length(bcX, bcY) < r;
}

bool CircleQuadHit(const PlayPoint& c, const PlayPoint q[4], PlayReal r) {
    for (int i = 0; i < 4; ++i) {
        if (SegmentCircleHit(q[i], q[(i + 1) % 4], c, r)) return true;
    }
    for (int i = 0; i < 4; ++i) {
        const PlayPoint& from = q[i];
        const PlayPoint& to = q[(i + 1) % 4];
        const PlayReal eX = to.x - from.x;
        const PlayReal eY = to.y - from.y;
        const PlayReal vX = c.x - from.x;
        const PlayReal vY = c.y - from.y;
        // With corners in this order on a y-down screen, an inside point gives a negative cross
        // product. For the top edge e = (w,0) it is -vY*w. So a positive value puts c outside this
        // edge.
        if (vX * eY - vY * eX > 0) return false;
    }
    return true;
}
