// The green gem (kind 4, mode 3 only), the one that shoots. It hovers about 192 pixels from the player,
// sidesteps (the side drawn anew every 90 frames), and fires a laser segment every 6 frames; the segments
// make one beam that follows the gem's position and aim and runs outward 4 pixels a frame. A segment that
// touches the shielded player is reflected: the gem breaks with all its segments and the player earns a
// bonus. One that touches the unshielded player asks for the mode to fall back to 0. Attacks and rings never
// break it, and it never kills.
#pragma once

#include <cstdint>
#include <list>

#include "framework/obj_base.h"
#include "framework/shared_object.h"
#include "play/enemy.h"

class GreenVorl : public Enemy {
public:
    static constexpr int kDrawLayer = 5;

    // One segment of the beam, 16 x 64 pixels, drawn additively below the gems. The gem moves and removes
    // its segments itself; the registry only draws them.
    class Laser : public ZUV::DrawObj {
    public:
        static constexpr int kDrawLayer = 4;

        // The corners start provisional, as the game has always had them: the half-length 24 segment turned
        // by the gem's angle in degrees taken as radians, about the field's origin. A segment fired in a
        // frame is hit-tested there in that frame, so only a player near the top-left corner can meet it.
        Laser(int image, PlayReal angle, PlayReal width, PlayReal speed,
              const ZUV::weak_object<PublicData>& publicData);

        // Places the segment `travel` pixels out along the owner's aim from the owner, then runs it on;
        // false once all four corners are outside -50..690 x -50..530.
        bool Update(const PlayPoint& ownerPos, PlayReal ownerAngleDeg);
        void Draw() override;
        // Whether the circle touches the segment.
        bool HitTest(const PlayPoint& circleCentre, PlayReal radius) const;

        int32_t image;
        PlayReal cornerX[4];  // top-left, top-right, bottom-right, bottom-left
        PlayReal cornerY[4];
        PlayReal speed;
        PlayReal width;
        PlayReal travel;  // distance of the middle from the owner along the beam
        ZUV::weak_object<PublicData> publicData;
        PlayPoint centre;  // the middle of corners 0 and 2
    };

    // Appears off the field on the side away from the player (two draws: x, then y).
    GreenVorl(const PlayPoint& pos, const ZUV::weak_object<Player>& player,
              const ZUV::weak_object<PublicData>& publicData);

    void Draw() override;
    // One frame: approach, sidestep, aim, fire, and the segments' tests and moves; a reflection breaks it.
    // Broken or taken by the wipe it stands still and goes once its last segment is gone.
    bool Process() override;
    bool CheckPlayerAttack() override;   // never breaks
    void CheckPlayerContact() override;  // never kills
    // Taken once reached unless the new mode is 3; the segments the edge has passed go in any case.
    void OnColourWipe(PlayReal wipeX, int newMode) override;

    PlayPoint strafe;  // the sidestep added every frame
    uint8_t reflected = 0;
    std::list<ZUV::shared_object<Laser>> lasers;  // oldest first
    int32_t lasersFired = 0;
    int32_t laserTopImage;   // on segments 1, 9, 17, ...
    int32_t laserPartImage;  // on the others

private:
    // Takes the segment at `at` out of the registry, then off the list; gives the position after it.
    std::list<ZUV::shared_object<Laser>>::iterator RemoveLaser(std::list<ZUV::shared_object<Laser>>::iterator at);
    void FireLaser();
    void TestAndMoveLasers();
    void BreakByReflection();
};
