/*
 * Plays a frame sheet once at a random turn, drawn additively, and ends once the animation has
 * looped.
 */
#include "play/break_effect.h"

#include "kit/graphics/draw_state.h"
#include "play/replay_random.h"

BreakEffect::BreakEffect(const PlayPoint& pos, const ZUV::weak_object<PublicData>& publicData,
                         const Animation& sheet)
    : Effect(kDrawLayer, publicData, pos), anim(sheet), angle(ReplayRandom(360)) {}

void BreakEffect::Draw() {
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 255);
    anim.Draw(FrameRange{}, DrawPosition(pos), 1, 1.0, angle, 1.0);
}

// Lives while the animation has completed no pass.
bool BreakEffect::Process() { return anim.loops == 0; }
