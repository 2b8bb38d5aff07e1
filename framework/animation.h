// A frame animation over a queue of image handles (parts cut from a sheet). Each Draw shows the front frame
// and then moves on by at most one frame. The animation never frees its images.
#pragma once

#include <cstdint>
#include <deque>

#include "framework/draw_control.h"
#include "framework/shared_object.h"

// Limits the frames an animation shows; in force when any word is not 0. A range is honoured when
// first <= last, 1 <= last and last <= the number of frames (below it when played once); any other range
// counts as none.
struct FrameRange {
    uint32_t first = 0;
    uint32_t last = 0;
    uint32_t spare = 0;
};

class Animation {
public:
    Animation();
    // Takes the source's frames in their current order, front first, with the counters at 0 and a drawing
    // context of its own.
    Animation(const Animation& source);
    Animation& operator=(const Animation&) = delete;

    // Draws the front frame centred on pos (transparent, unmirrored, scaled by the context's extra scale +
    // exRate, turned by angleDeg degrees), then counts the call; once frameTime calls are counted the
    // animation moves on one frame. loop != 0: after the last frame it wraps to the first and counts a loop;
    // loop == 0: it stops on the last frame. Gives loops. An animation without frames draws nothing and
    // stays as it is.
    int Draw(const FrameRange& range, const ZUV::Position& pos, int loop, double frameTime, double angleDeg,
             double exRate);
    // Moves the front frame to the back.
    void Rotate();

    std::deque<int> frames;  // the front one is the frame shown
    int32_t loops = 0;       // loops completed in loop mode
    uint32_t index = 0;      // frames advanced since the current loop began
    double timer = 0.0;      // Draw calls counted toward the next advance
    ZUV::shared_object<ZUV::DrawControl> drawControl;
};
