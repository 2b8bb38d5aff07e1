#include "play/yellow_vorl.h"

#include "framework/public_data/public_data.h"
#include "play/play_trig.h"
#include "play/player.h"

YellowVorl::YellowVorl(const PlayPoint& pos, const ZUV::weak_object<Player>& player,
                       const ZUV::weak_object<PublicData>& publicData)
    : Enemy(pos, player, publicData, kDrawLayer) {
    state = kSliding;
    mode = publicData->mode;
}

void YellowVorl::Draw() { DrawBody("enemy00_0.png", angle * 57.295780181884766); }

bool YellowVorl::Process() {
    switch (state) {
        case kSliding:
            pos.x = pos.x + 1.5;
            if (pos.x > 0) {
                pos.x = 0;
                state = kWaiting;
            }
            break;
        case kWaiting: {
            ++frameCount;
            const Player& ship = *player;
            const PublicData& data = *publicData;
            angle = PlayAtan2(ship.pos.y - pos.y, ship.pos.x - pos.x);
            if ((ship.attackTimer != 0 && data.mode != 3) || data.passiveAttackRunning != 0) {
                state = kLaunched;
                velocity = {PlayCos(angle) * speed, PlaySin(angle) * speed, 0};
            }
            if (frameCount > kPatience) state = kGivingUp;
            break;
        }
        case kLaunched: {
            const double factor = mode == 1 ? 1.7 : mode == 2 ? 0.2 : 1.0;
            pos.x += velocity.x * factor;
            pos.y += velocity.y * factor;
            pos.z += velocity.z * factor;
            break;
        }
        case kGivingUp:
            pos.x = pos.x - 1.5;
            break;
    }
    // A launched gem flies right for ever (it aims from x 0 at a player never left of x 30). Past x 820 it
    // is 170 pixels beyond the player's reach, and it neither breaks, nor escapes, nor draws from the replay
    // generator, so letting it go there changes nothing a replay depends on and keeps the lists short.
    return !(pos.x < -180 || pos.y < -100 || pos.y > 580 || pos.x > 820);
}

bool YellowVorl::CheckPlayerAttack() { return true; }

void YellowVorl::CheckPlayerContact() { ContactTest(false); }

void YellowVorl::OnColourWipe(PlayReal wipeX, int newMode) {
    if (ReachedByWipe(wipeX)) mode = newMode;
}
