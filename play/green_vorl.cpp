/*
 * The green gem's behaviour. Each Process moves it toward a distance of about 192 pixels from the
 * player, picks a sidestep every 90 frames, aims and fires, then hit-tests and moves every
 * segment; a reflection found there breaks the gem in the same frame. The segments live in the
 * gem's own list and the registry only draws them, so the gem alone moves and removes them: when
 * one leaves the field, when the wipe passes it, or when the gem breaks. Its own draws from the
 * replay generator are the spawn point and one side every 90 frames.
 */
#include "play/green_vorl.h"

#include "framework/object_registry.h"
#include "framework/public_data/public_data.h"
#include "play/effect.h"
#include "play/play_real.h"
#include "play/play_trig.h"
#include "play/player.h"
#include "play/replay_random.h"

namespace {

constexpr int kStrafePeriod = 90;
constexpr int kFirePeriod = 6;
constexpr int kTopImagePeriod = 8;
constexpr double kShieldHitRadius = 30.0;
constexpr double kHitRadius = 20.0;
constexpr int kBreakPoints = 400;

}  // namespace

GreenVorl::GreenVorl(const PlayPoint& pos, const ZUV::weak_object<Player>& player,
                     const ZUV::weak_object<PublicData>& publicData)
    : Enemy(pos, player, publicData, kDrawLayer) {
    state = kAlive;
    mode = publicData->mode;
    const PlayPoint& ship = player->pos;
    // x is drawn before y; a player right of the centre puts the gem left of the field, otherwise
    // right of it.
    this->pos.x = 320 < ship.x ? ReplayRandom(50) - 50 : ReplayRandom(50) + 640;
    this->pos.y = 240 < ship.y ? ReplayRandom(50) - 50 : ReplayRandom(50) + 480;
    laserTopImage = publicData->graphHandleMap.GetGraphHandleMap("laser_top.png");
    laserPartImage = publicData->graphHandleMap.GetGraphHandleMap("laser_part.png");
}

void GreenVorl::Draw() {
    if (state > 0) DrawBody("enemy04.png", angle);
}

bool GreenVorl::Process() {
    if (state >= 0) {
        const PlayPoint& p = player->pos;
        // Closes in beyond 192 pixels and backs off inside them.
        const PlayReal fromX = pos.x - p.x;
        const PlayReal fromY = pos.y - p.y;
        const PlayReal distance = Sqrt(fromX * fromX + fromY * fromY);
        // At 256 pixels t is 4 and the gem closes in at 1.2 × 2 = 2.4; at 128 t is -4 and it backs
        // off at 2.4; at 192 the speed is 0.
        const PlayReal t = distance * 0.0625 - 12.0;
        const PlayReal s = t > 0 ? PlayReal(1.0) : PlayReal(-1.0);
        const PlayReal speed = s * 1.2 * Sqrt(Abs(t));
        const PlayReal dx = p.x - pos.x;
        const PlayReal dy = p.y - pos.y;
        const PlayReal length = Sqrt(dx * dx + dy * dy + 0);
        // Standing exactly on the player there is no direction to go: stand still rather than turn every
        // number of the gem and its beam into NaN.
        const PlayReal ux = length == 0 ? PlayReal(0) : dx / length;
        const PlayReal uy = length == 0 ? PlayReal(0) : dy / length;

        // Drawn on the first Process (frameCount 0) and every 90th after; the sidestep is
        // perpendicular to the way to the player, sized by the speed of that frame, and kept
        // unchanged in between.
        if (frameCount % kStrafePeriod == 0) {
            const PlayReal side = ReplayRandom(1000) % 2 == 1 ? PlayReal(1.0) : PlayReal(-1.0);
            const PlayReal v = side * Abs(speed);
            strafe = {v * uy, -ux * v, v * 0};
        }
        pos.x = ux * speed + strafe.x + pos.x;
        pos.y = uy * speed + strafe.y + pos.y;
        pos.z = 0 * speed + strafe.z + pos.z;
        // The gem is held inside the field only once it has fired, so it can first come in from
        // outside.
        if (lasersFired != 0) {
            if (pos.x > 610) pos.x = 610;
            if (pos.x < 30) pos.x = 30;
            if (pos.y > 450) pos.y = 450;
            if (pos.y < 30) pos.y = 30;
        }
        // The constant is degrees per radian; Laser::Update converts this same angle back to aim
        // the beam.
        angle = PlayAtan2(p.y - pos.y, p.x - pos.x) * 57.295780181884766 - 90.0;

        // An approaching gem holds fire until it is more than 20 pixels inside the field; once it
        // has fired, the clamp above keeps it in range, so it fires every sixth frame.
        if (frameCount % kFirePeriod == 0 && 20 < pos.x && pos.x < 620 && 20 < pos.y && pos.y < 460) FireLaser();
        // A segment fired this frame is tested at its provisional corners before its first Update.
        TestAndMoveLasers();
        if (reflected) BreakByReflection();
    }
    ++frameCount;
    // Taken by the wipe, the gem stops moving its segments, so it lingers until the wipe's edge
    // has passed each one; BreakByReflection removes them all, so a reflected gem goes in that
    // same frame.
    return !(state < 0 && lasers.empty());
}

void GreenVorl::FireLaser() {
    const int image = lasersFired % kTopImagePeriod == 0 ? laserTopImage : laserPartImage;
    const ZUV::shared_object<Laser> segment(new Laser(image, angle, PlayReal(16.0), PlayReal(4.0), publicData));
    lasers.push_back(segment);
    ObjectRegistry::Instance().AddDraw(segment);
    ++lasersFired;
}

void GreenVorl::TestAndMoveLasers() {
    Player& ship = *player;
    PublicData& data = *publicData;
    for (auto at = lasers.begin(); at != lasers.end();) {
        Laser& segment = **at;
        if (ship.shieldTimer > 0) {
            // Outside mode 3 a segment neither reflects nor resets the mode, though it still moves
            // and draws.
            if (segment.HitTest(ship.pos, PlayReal(kShieldHitRadius)) && data.mode == 3) {
                // Several segments hitting in one frame set the same flags, so the break and the
                // bonus happen once.
                ship.reflectBonus = 1;
                reflected = 1;
            }
        } else if (segment.HitTest(ship.pos, PlayReal(kHitRadius)) && data.mode == 3) {
            // Only a request: neither the gem nor the segment changes here.
            data.modeResetRequest = 1;
        }
        // Each segment is tested where the previous update left it, then moved; one that has left
        // the field goes at once.
        if (segment.Update(pos, angle)) {
            ++at;
        } else {
            at = RemoveLaser(at);
        }
    }
}

void GreenVorl::BreakByReflection() {
    for (auto at = lasers.begin(); at != lasers.end();) {
        // Each segment leaves a laser flash at its middle, oldest first, each drawing from the
        // replay generator.
        AddNewEffect(publicData, (*at)->centre, EffectKind::Laser);
        at = RemoveLaser(at);
    }
    state = kGone;
    PublicData& data = *publicData;
    data.soundControl->PlaySE("se_phoenix.wav");
    // Scored on the sum of the two gauge levels, so levels 2 and 3 give 2000. OnBroken is not run,
    // so the chain counters stay as they were.
    data.score += kBreakPoints * (data.activeLevel + data.passiveLevel);
    // The burst comes after the flashes and draws from the replay generator; the Score factor
    // draws nothing.
    AddNewEffect(publicData, pos, EffectKind::Break);
    AddNewEffect(publicData, pos, EffectKind::Score);
}

bool GreenVorl::CheckPlayerAttack() { return true; }

void GreenVorl::CheckPlayerContact() {}

void GreenVorl::OnColourWipe(PlayReal wipeX, int newMode) {
    // A wipe to mode 3 leaves the gem, but the segments its edge has passed still go.
    if (ReachedByWipe(wipeX) && newMode != 3) state = kGone;
    for (auto at = lasers.begin(); at != lasers.end();) {
        // The same test as ReachedByWipe, on the segment's middle: once the edge is past 860,
        // every segment goes.
        if (wipeX > 860 || wipeX >= (*at)->centre.x) {
            at = RemoveLaser(at);
        } else {
            ++at;
        }
    }
}

std::list<ZUV::shared_object<GreenVorl::Laser>>::iterator GreenVorl::RemoveLaser(
    std::list<ZUV::shared_object<Laser>>::iterator at) {
    // Only the draw entry is removed, as the segment was added for drawing alone.
    ObjectRegistry::Instance().RemoveDraw(*at);
    return lasers.erase(at);
}
