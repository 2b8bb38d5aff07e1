// The blue gem (kind 3, mode 2 only): drifts slowly left and charges while the player stays within 90
// pixels; a full charge (80) releases a passive attack ring and the gem fades. An attack breaks it; a colour
// wipe to any mode but 2 takes it.
#pragma once

#include <cstdint>

#include "play/enemy.h"

class BlueVorl : public Enemy {
public:
    static constexpr int kDrawLayer = 2;
    static constexpr int kFullCharge = 80;

    BlueVorl(const PlayPoint& pos, const ZUV::weak_object<Player>& player,
             const ZUV::weak_object<PublicData>& publicData);

    // Its aura, as strong as the charge, then the gem.
    void Draw() override;
    // Unless broken (a wiped gem too): moves, turns and charges (one up near the player, one down away);
    // a full charge releases the ring: passive gauge + 2000, active gauge emptied, score + 40 x passive
    // level, no chain counting. A broken gem fades and loses charge. Gone past x -40 (an escape unless
    // broken), faded out, or taken by the wipe.
    bool Process() override;
    bool CheckPlayerAttack() override;
    void CheckPlayerContact() override;
    // Taken (state -1) once reached, unless the new mode is 2.
    void OnColourWipe(PlayReal wipeX, int newMode) override;

    int32_t charge = 0;
};
