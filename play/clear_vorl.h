// The clear gem (kind 0): drifts in from the right at a random speed that its mode scales, turning. An
// attacking player breaks it within reach, in mode 3 the player merely coming near; an attack ring's sweep
// breaks it too and fills a gauge. It kills a player that touches it without attacking.
#pragma once

#include "play/enemy.h"

class ClearVorl : public Enemy {
public:
    static constexpr int kDrawLayer = 1;

    // Draws its speed (0 to 100: -1.0 to -4.0 pixels a frame), then its turn (0 to 360 degrees).
    ClearVorl(const PlayPoint& pos, const ZUV::weak_object<Player>& player,
              const ZUV::weak_object<PublicData>& publicData);

    void Draw() override;
    // Moves and turns by its own mode (a broken gem fades); gone past x -40 (an escape unless broken) or
    // faded out.
    bool Process() override;
    bool CheckPlayerAttack() override;
    // A ring within reach (its radius + 32) whose centre is on the field (0 <= x <= 640) breaks it: the
    // passive ring (radius 70 and above) adds 150000 to the passive gauge, the active one 100000 to the
    // active gauge, and the burst shows at the ring's centre.
    bool CheckRing(const PlayPoint& centre, PlayReal radius) override;
    void CheckPlayerContact() override;
    // Takes the new mode once reached.
    void OnColourWipe(PlayReal wipeX, int newMode) override;
};
