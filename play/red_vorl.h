// The red gem (kind 2, mode 1 only): comes in from the right, then dashes left ever faster while spinning
// up. An attack breaks it and sets off an active attack ring; a colour wipe to any mode but 1 takes it.
#pragma once

#include "play/enemy.h"

class RedVorl : public Enemy {
public:
    static constexpr int kDrawLayer = 2;
    static constexpr int kDashing = 2;  // a state of being alive, once it is on the field

    RedVorl(const PlayPoint& pos, const ZUV::weak_object<Player>& player,
            const ZUV::weak_object<PublicData>& publicData);

    void Draw() override;
    // Comes in, or dashes (move first, then speed up to the limit), or fades when broken; spins in every
    // state. Gone past x -180 (an escape unless broken), faded out, or taken by the wipe.
    bool Process() override;
    // The break also adds 2000 to the active gauge and empties the passive one.
    bool CheckPlayerAttack() override;
    void CheckPlayerContact() override;
    // Taken (state -1) once reached, unless the new mode is 1.
    void OnColourWipe(PlayReal wipeX, int newMode) override;

    PlayReal acceleration{0.3};  // taken from vx every frame of the dash
    PlayReal vxLimit{-15.0};
    PlayReal spin;               // degrees taken from angle per frame; + 0.1 a frame
};
