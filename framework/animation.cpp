/*
 * Plays frames from a queue of image handles whose front is the frame drawn, and Rotate moves the
 * front to the back. Draw first skips forward to the range's first frame, then draws the front
 * through the animation's own context. Once timer reaches frameTime it advances, and index and
 * loops track the position.
 */
#include "framework/animation.h"

#include "kit/graphics/drawing.h"

Animation::Animation() : drawControl(new ZUV::DrawControl(nullptr)) {}

Animation::Animation(const Animation& source)
    : frames(source.frames), drawControl(new ZUV::DrawControl(nullptr)) {}

void Animation::Rotate() {
    frames.push_back(frames.front());
    frames.pop_front();
}

int Animation::Draw(const FrameRange& range, const ZUV::Position& pos, int loop, double frameTime,
                    double angleDeg, double exRate) {
    if (frames.empty()) return loops;
    const size_t count = frames.size();
    const bool inForce = range.first != 0 || range.last != 0 || range.spare != 0;
    const bool ranged = inForce && range.first <= range.last && range.last >= 1 &&
                        (loop != 0 ? range.last <= count : range.last < count);

    if (ranged) {
        while (index < range.first) {
            Rotate();
            ++index;
        }
    }
    const ZUV::DrawControl& context = *drawControl;
    kit::DrawRotaGraph(ZUV::ScreenCoordinate(context.offsetX, pos.x), ZUV::ScreenCoordinate(context.offsetY, pos.y),
                       context.extraScale + exRate, angleDeg * ZUV::kDegreeToRadian, frames.front(), 1, 0);
    timer = timer + 1.0;
    if (!(timer >= frameTime)) return loops;

    if (loop != 0) {
        auto advance = [&] {
            Rotate();
            ++index;
            if (index == count) {
                ++loops;
                index = 0;
            }
        };
        timer = timer - frameTime;
        advance();
        // Past the range's last frame it keeps advancing until the wrap. With 8 frames and a range
        // of 2 to 5, index 5 runs on to 8, resets to 0 and counts a loop, and the next Draw skips
        // to 2.
        if (ranged) {
            while (index >= range.last) advance();
        }
    } else {
        const uint32_t held = ranged ? range.last : static_cast<uint32_t>(count - 1);
        if (index != held) {
            Rotate();
            ++index;
        }
        timer = timer - frameTime;
    }
    return loops;
}
