/*
 * Makes a gem of the given kind at its starting place, drawing a coordinate from the replay
 * generator. The red, blue and green kinds are made only in their own mode, and every other case
 * returns an empty handle.
 */
#include "framework/public_data/public_data.h"
#include "play/blue_vorl.h"
#include "play/clear_vorl.h"
#include "play/enemy.h"
#include "play/green_vorl.h"
#include "play/red_vorl.h"
#include "play/replay_random.h"
#include "play/yellow_vorl.h"

ZUV::shared_object<Enemy> CreateEnemy(const ZUV::weak_object<Player>& player,
                                      const ZUV::weak_object<PublicData>& publicData, int kind) {
    const int mode = publicData->mode;
    switch (kind) {
        case 0:
            return ZUV::shared_object<Enemy>(
                new ClearVorl(PlayPoint{680, 10 + ReplayRandom(460), 0}, player, publicData));
        case 1:
            return ZUV::shared_object<Enemy>(
                new YellowVorl(PlayPoint{-100, 48 + ReplayRandom(400), 0}, player, publicData));
        case 2:
            // The mode check comes before the draw, so a refused kind does not advance the replay
            // generator.
            if (mode != 1) return {};
            return ZUV::shared_object<Enemy>(
                new RedVorl(PlayPoint{740, 40 + 200 * ReplayRandom(2), 0}, player, publicData));
        case 3:
            if (mode != 2) return {};
            // Blue gems start at x 700 on one of eight rows 50 pixels apart, starting at y 40.
            return ZUV::shared_object<Enemy>(
                new BlueVorl(PlayPoint{700, 40 + 50 * ReplayRandom(8), 0}, player, publicData));
        case 4:
            if (mode != 3) return {};
            // The green gem takes no draw here and is given the origin.
            return ZUV::shared_object<Enemy>(new GreenVorl(PlayPoint{}, player, publicData));
        default:
            return {};
    }
}
