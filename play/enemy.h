// The gems, the enemies of the play field. Five kinds share this base: the clear, yellow, red, blue and
// green gems. A gem is drawn on its kind's layer and processed on layer 1, before every effect. Within a
// frame it meets the colour wipe (during the drawing), its Draw, its Process, the attack rings' sweeps,
// then its contact and attack tests (the enemy list's update).
#pragma once

#include <cstdint>

#include "framework/obj_base.h"
#include "framework/shared_object.h"
#include "play/play_point.h"
#include "play/play_real.h"

class Player;
class PublicData;

class Enemy : public ZUV::GeneralObj {
public:
    static constexpr int kProcessLayer = 1;

    // state: alive (the yellow gem also uses 2 to 4 as phases of being alive); 0 broken, fading and already
    // scored; -1 taken by the colour wipe (the green gem: broken or taken). Only gems above 0 are tested.
    static constexpr int kAlive = 1;
    static constexpr int kBroken = 0;
    static constexpr int kGone = -1;

    // Sets the image map of the draw layer's shared context to PublicData's, so the kinds draw by key.
    Enemy(const PlayPoint& pos, const ZUV::weak_object<Player>& player, const ZUV::weak_object<PublicData>& publicData,
          int drawLayer);

    // Breaks the gem when the player's attack reaches it; gives false when it broke the gem.
    virtual bool CheckPlayerAttack() = 0;
    // An attack ring sweeps the circle; gives false when it broke the gem. The base does nothing.
    virtual bool CheckRing(const PlayPoint& centre, PlayReal radius);
    // Kills the player on contact.
    virtual void CheckPlayerContact() = 0;
    // The colour wipe's edge is at wipeX on its way to newMode.
    virtual void OnColourWipe(PlayReal wipeX, int newMode) = 0;

    int32_t frameCount = 0;
    int32_t state = 0;
    int32_t mode = 0;  // the field's mode the gem goes by: the one it was made in, then what the wipe hands it
    int32_t alpha = 255;
    PlayReal angle;  // drawing turn in degrees (the yellow gem keeps its aim there, in radians)
    PlayPoint pos;
    PlayPoint velocity;
    ZUV::weak_object<Player> player;
    ZUV::weak_object<PublicData> publicData;

protected:
    // Whether the player's attack reaches the gem: attacking (or alsoWithoutAttack), within 92 pixels, the gem
    // alive and the player too; tested in this order.
    bool AttackReaches(bool alsoWithoutAttack) const;
    // The break of a clear or blue gem by an attack: broken and stopped, scored, heard, and a burst at the gem.
    void BreakWithBurst();
    // Draws the gem's image at its place with its opacity, turned by angleDeg degrees.
    void DrawBody(const char* key, PlayReal angleDeg);
    // Scores a break: the chain counters, 40 times the mode's factor, and the factor shown over the gem.
    void OnBroken();
    // The player dies when it is within 40 pixels of a live gem, unless attacking and the gem spares
    // attacking players.
    void ContactTest(bool sparesAttackingPlayer);
    // Whether the colour wipe's edge at wipeX has reached the gem.
    bool ReachedByWipe(PlayReal wipeX) const;
    // A gem that ends left of `line` while not broken has escaped: PublicData's escapeChain + 1.
    void CountEscape(bool alive, PlayReal line);
};

// A new gem of the kind (0 clear, 1 yellow, 2 red, 3 blue, 4 green) at its spawn point, or an empty handle
// when the field's mode does not allow the kind (red only in mode 1, blue in 2, green in 3) or for any other
// kind. A refused kind draws nothing from the replay generator; a made one draws its spawn point, then what
// its constructor draws.
ZUV::shared_object<Enemy> CreateEnemy(const ZUV::weak_object<Player>& player,
                                      const ZUV::weak_object<PublicData>& publicData, int kind);
