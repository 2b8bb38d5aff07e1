// The laser's hit tests, in the plane (z is not read), in the play's single precision.
#pragma once

#include "play/play_point.h"
#include "play/play_real.h"

// Whether the circle (c, r) touches the segment a-b: it must reach the segment's line (|cross| <= r), and
// then either c projects onto the segment, ends included, or an end lies strictly within r.
bool SegmentCircleHit(const PlayPoint& a, const PlayPoint& b, const PlayPoint& c, PlayReal r);
// Whether the circle (c, r) touches the quad q (corners top-left, top-right, bottom-right, bottom-left on a
// screen whose y grows downwards): an edge within reach, or the centre inside.
bool CircleQuadHit(const PlayPoint& c, const PlayPoint q[4], PlayReal r);
