// The play scene on a headless kit: a fresh working folder, PublicData set up as the start-up leaves it
// (optionally with the game's images from the run folder), scripted devices, and the scenes a play hands
// over to replaced by stand-ins that note which one was made and the flags at that moment.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/object_registry.h"
#include "framework/public_data/public_data.h"
#include "framework/scene.h"
#include "framework/shared_object.h"
#include "framework/sound_control.h"
#include "kit/backend/headless/headless_backend.h"
#include "kit/input/pad_key_table.h"
#include "kit/kit.h"
#include "play/drev.h"
#include "play/effect_manage.h"
#include "play/enemy_manage.h"
#include "play/replay_random.h"
#include "play/scene_exits.h"
#include "tests/framework/work_folder.h"
#include "tests/play/play_data.h"

namespace play_test {

constexpr uint32_t kDown = 0x1, kLeft = 0x2, kRight = 0x4, kUp = 0x8, kZ = 0x10, kX = 0x20;

// What a stand-in scene saw when it was made.
struct ExitMade {
    PlayExit exit;
    uint8_t demoPlay;
    uint8_t replayPlayback;
};

class StandInScene : public ZUV::ZUV_Scene {
public:
    bool Update() override { return true; }
};

class DrevTest : public ::testing::Test {
protected:
    // Starts the kit headless; the devices hold pad(flips) in every frame. closeAfter: the window closes
    // once that many frames have been flipped (-1 never).
    void StartKit(int64_t closeAfter = -1) {
        kit::HeadlessOptions options;
        options.closeAfterFrames = closeAfter;
        options.devices = [this](int64_t flips, kit::DeviceState& out) { kit::HoldForMask(pad ? pad(flips) : 0, out); };
        kit::SetBackend(kit::MakeHeadlessBackend(std::move(options)));
        ASSERT_EQ(kit::KitInit(), 0);
    }
    // A new window after a closed one.
    void RestartKit(int64_t closeAfter = -1) {
        kit::KitEnd();
        StartKit(closeAfter);
    }

    // PublicData as the start-up leaves it, with the game's images or none.
    void MakeData(bool withImages) {
        data = ZUV::shared_object<PublicData>(new PublicData);
        data->soundControl = ZUV::shared_object<ZUV::SoundControl>(new ZUV::SoundControl);
        data->enemyManage = ZUV::shared_object<EnemyManage>(new EnemyManage);
        data->effectManage = ZUV::shared_object<EffectManage>(new EffectManage);
        LoadImages(*data, withImages ? std::string(VORLA_RUN_DIR) + "/file/graph/*" : "");
        data->version = 1020;
    }

    void SetUp() override {
        StartKit();
        MakeData(false);
        for (PlayExit exit : {PlayExit::kTitle, PlayExit::kName, PlayExit::kReplaySelect, PlayExit::kParting}) {
            SetPlayExit(exit, [this, exit](const ZUV::shared_object<PublicData>& publicData) {
                exits.push_back(ExitMade{exit, publicData->demoPlay, publicData->replayPlayback});
                madeScenes.push_back(std::make_unique<StandInScene>());
                return madeScenes.back().get();
            });
        }
    }

    void TearDown() override {
        for (PlayExit exit : {PlayExit::kTitle, PlayExit::kName, PlayExit::kReplaySelect, PlayExit::kParting}) {
            SetPlayExit(exit, {});
        }
        SetReplayRandomTrace({});
        kit::SetFlipHook({});
        drev.reset();
        madeScenes.clear();
        ObjectRegistry::Instance().Clear();
        data = ZUV::shared_object<PublicData>();
        kit::KitEnd();
        kit::SetBackend(nullptr);
    }

    // Makes the play scene of the kind the flags give.
    void MakePlay(uint8_t replayPlayback = 0, uint8_t demoPlay = 0, const std::string& path = "") {
        data->replayPlayback = replayPlayback;
        data->demoPlay = demoPlay;
        data->replayPath = path;
        drev = std::make_unique<Drev>(data);
    }

    // One pass of the scene loop: the update, then (while the scene stays) the flip and the pump. Gives the
    // update's result.
    bool Frame() {
        const bool stays = drev->Update();
        if (stays) {
            kit::ScreenFlip();
            kit::ProcessMessage();
        }
        return stays;
    }
    // Passes until the scene leaves or `limit` passes have run; gives the passes run.
    int RunUntilLeave(int limit) {
        for (int passes = 1; passes <= limit; ++passes) {
            if (!Frame()) return passes;
        }
        return limit;
    }

    // The change as the scene loop makes it: the play's OnLeave, the next scene's OnEnter, then the play goes.
    void Leave() {
        drev->Transition();
        drev.reset();
    }

    WorkFolder folder;  // made before the kit starts: the log goes there
    std::function<uint32_t(int64_t flips)> pad;
    ZUV::shared_object<PublicData> data;
    std::unique_ptr<Drev> drev;
    std::vector<ExitMade> exits;
    std::vector<std::unique_ptr<ZUV::ZUV_Scene>> madeScenes;  // the stand-ins, owned here
};

}  // namespace play_test
