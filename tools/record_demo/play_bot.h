// A simple automatic player for long headless plays (the recorded play of the golden traces, the replay
// tests, the play benchmark): it fills the active gauge by moving until mode 1, the passive one by standing
// still until mode 2, both until mode 3, and then goes to meet a yellow gem. Meanwhile it attacks clear, red
// and blue gems that come near and steps away from yellow ones. It reads the field freely; a replay only
// records the keys it chose. Unlike the demos' player it looks at nothing but the present frame.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "play/blue_vorl.h"
#include "play/clear_vorl.h"
#include "play/drev.h"
#include "play/enemy.h"
#include "play/enemy_manage.h"
#include "play/green_vorl.h"
#include "play/red_vorl.h"
#include "play/yellow_vorl.h"

class PlayBot {
public:
    static constexpr uint32_t kDown = 0x1, kLeft = 0x2, kRight = 0x4, kUp = 0x8, kButton1 = 0x10;

    // The keys for the coming frame of a play as its last step left it.
    uint32_t Keys(const Drev& drev) {
        const PublicData& data = *drev.publicData;
        const Player& player = *drev.player;
        modesSeen[std::clamp(data.mode, 0, 3)] = true;
        if (modesSeen[3]) ++framesInMode3;

        const double px = player.pos.x.Raw();
        const double py = player.pos.y.Raw();
        uint32_t keys = 0;
        if (framesInMode3 > kMode3Frames) {
            keys = MeetYellowGem(data, px, py);
        } else {
            double awayX = 0, awayY = 0;
            bool wantAttack = false;
            for (const auto& gem : data.enemyManage->enemies) {
                if (gem->state <= 0 || dynamic_cast<const GreenVorl*>(gem.get())) continue;
                const bool yellow = dynamic_cast<const YellowVorl*>(gem.get()) != nullptr;
                const Approach approach = NearestApproach(*gem, px, py, yellow ? 30 : 20);
                if (approach.distance > (yellow ? 70.0 : 120.0)) continue;
                if (!yellow && player.attackTimer >= 10 + approach.frames) continue;  // broken before it comes
                if (!yellow && CanPress(data, player)) {
                    wantAttack = true;
                    continue;
                }
                const Push push = Dodge(*gem, px, py);
                awayX += push.x / (approach.frames + 1);
                awayY += push.y / (approach.frames + 1);
            }
            if (awayX != 0 || awayY != 0) {
                keys |= Away(awayX, awayY);
            } else if (WantsToMove(data)) {
                keys |= Patrol(px, py);
            }
            if (wantAttack && !(last & kButton1)) keys |= kButton1;
        }
        last = keys;
        return keys;
    }

    bool modesSeen[4] = {};
    int framesInMode3 = 0;

private:
    static constexpr int kMode3Frames = 1200;  // then it goes to die

    struct Approach {
        double distance;
        int frames;  // from now
    };
    // The closest the gem comes to the still player within the horizon, going on as it goes.
    static Approach NearestApproach(const Enemy& gem, double px, double py, int horizon) {
        Approach nearest{1e9, 0};
        for (int t = 0; t <= horizon; ++t) {
            const double x = gem.pos.x.Raw() + gem.velocity.x.Raw() * t;
            const double y = gem.pos.y.Raw() + gem.velocity.y.Raw() * t;
            const double d = std::hypot(x - px, y - py);
            if (d < nearest.distance) nearest = Approach{d, t};
        }
        return nearest;
    }

    struct Push {
        double x, y;
    };
    // Out of a moving gem's path, sideways (towards the side the player is on, unless a wall is there);
    // straight away from a gem that stands.
    static Push Dodge(const Enemy& gem, double px, double py) {
        const double dx = px - gem.pos.x.Raw(), dy = py - gem.pos.y.Raw();
        const double vx = gem.velocity.x.Raw(), vy = gem.velocity.y.Raw();
        const double speed = std::hypot(vx, vy);
        if (speed < 0.5) {
            const double d = std::max(std::hypot(dx, dy), 1.0);
            return {dx / d, dy / d};
        }
        double nx = -vy / speed, ny = vx / speed;
        if (dx * nx + dy * ny < 0) {
            nx = -nx;
            ny = -ny;
        }
        const bool walled = (nx > 0.5 && px > 570) || (nx < -0.5 && px < 70) || (ny > 0.5 && py > 410) ||
                            (ny < -0.5 && py < 70);
        return walled ? Push{-nx, -ny} : Push{nx, ny};
    }

    static bool CanPress(const PublicData& data, const Player& player) {
        return player.attackTimer == 0 || (data.mode == 1 && player.attackTimer <= 20);
    }

    // Moving fills the active gauge, standing still the passive one.
    bool WantsToMove(const PublicData& data) const {
        if (!modesSeen[1]) return true;
        if (!modesSeen[2]) return false;
        return data.activeGauge < 9300;
    }

    // Up and down between the red gems' lanes, on the right half.
    uint32_t Patrol(double px, double py) {
        if (py <= 110) goingDown = true;
        if (py >= 190) goingDown = false;
        uint32_t keys = goingDown ? kDown : kUp;
        if (px < 400) keys |= kRight;
        if (px > 440) keys |= kLeft;
        return keys;
    }

    uint32_t MeetYellowGem(const PublicData& data, double px, double py) const {
        const Enemy* target = nullptr;
        double best = 1e9;
        for (const auto& gem : data.enemyManage->enemies) {
            if (gem->state <= 0 || !dynamic_cast<const YellowVorl*>(gem.get())) continue;
            const double d = std::hypot(gem->pos.x.Raw() - px, gem->pos.y.Raw() - py);
            if (d < best) {
                best = d;
                target = gem.get();
            }
        }
        if (!target) return 0;
        return Towards(std::max(30.0, target->pos.x.Raw()), target->pos.y.Raw(), px, py);
    }

    // Mostly along the larger part of the push, and along the other part too when it is not small.
    static uint32_t Away(double x, double y) {
        const double larger = std::max(std::fabs(x), std::fabs(y));
        uint32_t keys = 0;
        if (std::fabs(x) >= 0.3 * larger) keys |= x > 0 ? kRight : kLeft;
        if (std::fabs(y) >= 0.3 * larger) keys |= y > 0 ? kDown : kUp;
        return keys;
    }

    static uint32_t Towards(double x, double y, double px, double py) {
        uint32_t keys = 0;
        if (x > px + 2) keys |= kRight;
        if (x < px - 2) keys |= kLeft;
        if (y > py + 2) keys |= kDown;
        if (y < py - 2) keys |= kUp;
        return keys;
    }

    uint32_t last = 0;
    bool goingDown = true;
};
