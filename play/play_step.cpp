// One step of the play, after the frame's drawing: the music, the player, every gem and effect, the two
// lists, a requested mode reset, the spawns, the level-ups and mode changes of full gauges, and the frame's
// score.
#include <algorithm>

#include "framework/object_registry.h"
#include "play/drev.h"
#include "play/enemy.h"
#include "play/enemy_manage.h"
#include "play/effect_manage.h"
#include "play/replay_random.h"

namespace {

constexpr int kGaugeFull = 10000;
constexpr int kJoinsLevelUp = 9000;  // the other gauge joins a level-up from here
constexpr int kTopLevel = 999;
constexpr int kTopLevelScore = 40000;
constexpr int kSpawnDraw = 460;

}  // namespace

void Drev::Step() {
    PublicData& data = *publicData;
    if (data.demoPlay != 1) data.soundControl->PlayBGM();
    player->Update();
    ObjectRegistry::Instance().Update();
    data.enemyManage->Update();
    data.effectManage->Update();
    if (data.modeResetRequest == 1) {
        data.modeResetRequest = 0;
        data.mode = 0;
    }
    Spawn();
    LevelUps();
    data.mode = std::clamp(data.mode, 0, 3);
    data.score += data.mode == 3 ? 2 : 1;
    ++frame;
}

// A spawn that falls due draws once (unused) and asks for its kind, which the mode may refuse: the spawn
// is then lost, its timer reloaded all the same.
void Drev::Spawn() {
    PublicData& data = *publicData;
    for (int kind = 0; kind < kSpawnKinds; ++kind) {
        if (!spawnTimers[kind].Tick(data.mode, frame)) continue;
        ReplayRandom(kSpawnDraw);
        const ZUV::shared_object<Enemy> gem = CreateEnemy(player, publicData, kind);
        if (gem) data.enemyManage->Add(gem);
    }
}

// The active gauge's pass, then the passive one's: one level-up each at most. A full gauge sets the mode of
// its kind (1 active, 2 passive) unless the colour wipe runs or the mode is 3; the other gauge at 9000 or
// more levels up with it and sets mode 3. The other gauge may go below 0 then; it is held at 0 only in
// its own pass.
void Drev::LevelUps() {
    PublicData& data = *publicData;
    int32_t* const flashes[2] = {&activeFlash, &passiveFlash};
    for (int pair = PublicData::kActivePair; pair <= PublicData::kPassivePair; ++pair) {
        const int other = 1 - pair;
        int32_t& gauge = data.GaugeAt(pair);
        if (gauge >= kGaugeFull) {
            gauge -= kGaugeFull;
            LevelUp(pair);
            *flashes[pair] = 0;
            data.soundControl->PlaySE("se_gauge.wav");
            if (data.GaugeAt(other) >= kJoinsLevelUp) {
                data.mode = 3;
                data.GaugeAt(other) -= kGaugeFull;
                LevelUp(other);
                *flashes[other] = 0;
            } else if (data.wipeRunning == 0 && data.mode < 3) {
                data.mode = pair + 1;
            }
        }
        if (gauge < 0) gauge = 0;
    }
}

void Drev::LevelUp(int pair) {
    PublicData& data = *publicData;
    int32_t& level = data.LevelAt(pair);
    if (level < kTopLevel) {
        ++level;
    } else {
        level = kTopLevel;
        data.score += kTopLevelScore;
    }
}
