// A play field without the play scene: PublicData with its lists, a sound control and three effect sheets,
// the play input, a player and the background; frames run in the game's order (background, registered
// objects, player; then the player's update, the registry, the enemy list, the effect list, a requested
// mode reset). Draws from the replay generator are recorded (maxima in order). No image or sound is
// loaded: drawing and playing by key find nothing and do nothing, but every call is made.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/animation.h"
#include "framework/input.h"
#include "framework/object_registry.h"
#include "framework/public_data/public_data.h"
#include "framework/shared_object.h"
#include "framework/sound_control.h"
#include "kit/system/mt_random.h"
#include "play/back_manage.h"
#include "play/effect.h"
#include "play/effect_manage.h"
#include "play/enemy.h"
#include "play/enemy_manage.h"
#include "play/player.h"
#include "play/replay_random.h"

namespace play_test {

// An effect sheet of `frames` frames (the handles are never drawn: the kit refuses them).
inline Animation Sheet(int frames) {
    Animation sheet;
    for (int i = 0; i < frames; ++i) sheet.frames.push_back(9000 + i);
    return sheet;
}

// The first seed from 1 on whose first draw of GetRandom(max) is value, so a test can fix what a constructor
// draws.
inline int SeedGiving(int max, int value) {
    for (int seed = 1;; ++seed) {
        kit::SeedRandom(seed);
        if (kit::GetRandom(max) == value) return seed;
    }
}

class Field {
public:
    Field() {
        registry.Clear();
        data->enemyManage = ZUV::shared_object<EnemyManage>(new EnemyManage);
        data->effectManage = ZUV::shared_object<EffectManage>(new EffectManage);
        data->soundControl = ZUV::shared_object<ZUV::SoundControl>(new ZUV::SoundControl);
        data->effectAnims.push_back(Sheet(16));  // the break burst
        data->effectAnims.push_back(Sheet(8));   // the active attack ring
        data->effectAnims.push_back(Sheet(16));  // the laser flash
        kit::SeedRandom(1234);
        SetReplayRandomTrace([this](int max) { draws.push_back(max); });
    }
    ~Field() {
        SetReplayRandomTrace({});
        registry.Clear();
    }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // A gem made by the factory, listed (and registered).
    ZUV::shared_object<Enemy> Spawn(int kind) {
        ZUV::shared_object<Enemy> gem = CreateEnemy(player, data, kind);
        if (gem) data->enemyManage->Add(gem);
        return gem;
    }
    // A spawn falling due as the play step makes it: the unused draw, then the factory, which the mode may
    // refuse.
    ZUV::shared_object<Enemy> SpawnDue(int kind) {
        ReplayRandom(460);
        return Spawn(kind);
    }
    // A gem of a kind put straight onto the field at pos, listed.
    template <class Gem>
    ZUV::shared_object<Gem> Place(const PlayPoint& pos) {
        ZUV::shared_object<Gem> gem(new Gem(pos, player, data));
        data->enemyManage->Add(gem);
        return gem;
    }

    // The buttons held in the next update of the play input.
    void Hold(uint32_t mask) {
        input->previous = input->current;
        input->current = mask;
    }

    void DrawFrame() {
        back->Draw(player);
        for (size_t i = 0; i < registry.drawList.size(); ++i) registry.drawList[i]->Draw();
        if (player->alive != 0) player->Draw();
    }
    void StepFrame() {
        player->Update();
        registry.Update();
        data->enemyManage->Update();
        data->effectManage->Update();
        if (data->modeResetRequest == 1) {
            data->modeResetRequest = 0;
            data->mode = 0;
        }
    }
    void Frame() {
        DrawFrame();
        StepFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    ObjectRegistry& registry = ObjectRegistry::Instance();
    ZUV::shared_object<PublicData> data{new PublicData};
    ZUV::shared_object<ZUV::Input> input{new ZUV::Input(5, false)};
    ZUV::shared_object<Player> player{new Player(data, input)};
    ZUV::shared_object<BackManage> back{new BackManage(data)};
    std::vector<int> draws;  // the maxima of the replay generator's draws, in order
};

class PlayField : public testing::Test, public Field {};

}  // namespace play_test
