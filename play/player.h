// The ship the user steers, with its two satellites, its attack and, in mode 3, its shield. Once a frame the
// play step calls Update (the input, the move, the timers and the gauges of PublicData) and the play
// screen calls Draw. The gems read its position and timers and write its alive flag, its mode (the colour
// wipe) and its reflect bonus (a reflected laser). It never draws from the replay generator.
#pragma once

#include <cstdint>
#include <deque>

#include "framework/draw_control.h"
#include "framework/input.h"
#include "framework/shared_object.h"
#include "play/play_point.h"
#include "play/play_real.h"

class PublicData;

class Player {
public:
    // Input bits of the play input.
    static constexpr uint32_t kDown = 0x1;
    static constexpr uint32_t kLeft = 0x2;
    static constexpr uint32_t kRight = 0x4;
    static constexpr uint32_t kUp = 0x8;
    static constexpr uint32_t kButton1 = 0x10;

    static constexpr int kTrailLength = 12;
    static constexpr int kAttackTime = 60;
    static constexpr int kAttacking = 10;  // attackTimer at or above it: attacking

    // Keeps weak links to both and makes its own drawing context over PublicData's image map.
    Player(const ZUV::shared_object<PublicData>& publicData, const ZUV::shared_object<ZUV::Input>& input);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // One step: the move (up beats down, right beats left), a reflect bonus, the attack and the shield on a
    // new press of button 1, the bounds, the timers, the gauges by PublicData's mode and the chain timer.
    void Update();
    // Draws the attack ring, the satellites with their trail, the ship and the shield; turns the
    // satellites on and counts the drawn frame. Leaves no blending and full brightness.
    void Draw();

    int32_t frameCount = 0;          // Draw calls so far
    PlayReal satelliteAngle;         // degrees
    std::deque<PlayReal> satelliteTrail;  // the angles of the last 12 drawn frames, newest first
    int32_t attackTimer = 0;         // 60 at a press, counted down; attacking at 10 and above
    int32_t alive = 1;               // 0 once a gem has touched the ship
    int32_t mode = 0;                // the field's mode as the colour wipe last handed it to the ship
    int32_t shieldTimer = 0;         // 10 at a raise, up while above 0; then -60 counted back to 0
    uint8_t reflectBonus = 0;        // set by a reflected laser, taken by the next Update
    PlayPoint pos{200, 240, 0};      // x stays in 30..610, y in 30..450
    PlayPoint velocity;              // this update's move: -4, 0 or 4 on each axis
    // Released input first, then publicData, then drawControl (the reverse of this order).
    ZUV::shared_object<ZUV::DrawControl> drawControl;
    ZUV::weak_object<PublicData> publicData;
    ZUV::weak_object<ZUV::Input> input;

private:
    void FeedGauges(PublicData& data) const;
    void DrawImage(const ZUV::Position& at, const char* key, double angleDeg);
};
