// The yellow gem (kind 1): slides in at the left edge, waits there aiming at the player and shoots itself
// at the player when the player attacks (outside mode 3) or a passive ring runs; after 240 frames of
// waiting it gives up and leaves to the left. It never breaks and kills even an attacking player.
#pragma once

#include "play/enemy.h"

class YellowVorl : public Enemy {
public:
    static constexpr int kDrawLayer = 3;
    // Its states: sliding in, waiting, launched, giving up.
    static constexpr int kSliding = 1;
    static constexpr int kWaiting = 2;
    static constexpr int kLaunched = 3;
    static constexpr int kGivingUp = 4;
    static constexpr int kPatience = 240;  // waiting frames before it gives up

    YellowVorl(const PlayPoint& pos, const ZUV::weak_object<Player>& player,
               const ZUV::weak_object<PublicData>& publicData);

    void Draw() override;
    // One phase step by the state the call starts in. Gone past x -180, y -100 or y 580, or, launched,
    // past x 820 on the right, where it can never again reach the player (see the .cpp).
    bool Process() override;
    bool CheckPlayerAttack() override;  // never breaks
    void CheckPlayerContact() override;
    // Takes the new mode once reached.
    void OnColourWipe(PlayReal wipeX, int newMode) override;

    PlayReal speed{8.5};  // launch speed in pixels a frame
};
