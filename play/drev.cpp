#include "play/drev.h"

#include <optional>
#include <string>

#include "framework/divide_graph.h"
#include "framework/object_registry.h"
#include "framework/random.h"
#include "frontend/records/replay_file.h"
#include "kit/graphics/images.h"
#include "kit/graphics/mask.h"
#include "kit/system/log.h"
#include "kit/system/mt_random.h"
#include "kit/system/why_unreadable.h"
#include "play/scene_exits.h"

namespace {

// The reason, when something stands at the name, goes in parentheses after it: " (not a regular file)".
constexpr char kReplayMissing[] = "Caution!! リプレイファイルが存在しません%s\n";
constexpr char kReplayBroken[] = "Caution!! リプレイファイルが壊れています\n";
constexpr char kReplayTooLarge[] = "Caution!! リプレイファイルが大きすぎます: %s (%lld バイトまで)\n";

}  // namespace

Drev::Drev(const ZUV::shared_object<PublicData>& shared) : publicData(shared) {
    PublicData& data = *publicData;
    playInput = ZUV::shared_object<ZUV::Input>(new ZUV::Input(kReplayRecordedBits, data.replayPlayback == 0));
    menuInput = ZUV::shared_object<ZUV::Input>(new ZUV::Input(16, false));
    drawControl = ZUV::shared_object<ZUV::DrawControl>(new ZUV::DrawControl(&data.graphHandleMap));
    backManage = ZUV::shared_object<BackManage>(new BackManage(publicData));
    data.ResetForPlay();
    frame = 0;
    activeFlash = -1;
    passiveFlash = -1;
    player = ZUV::shared_object<Player>(new Player(publicData, playInput));
    spawnTimers = StartSpawnTimers();
    DivideGraph(data.graphHandleMap.GetGraphHandleMap("score_font.png"), 10, 1, digitHandles);
    kit::SetUseMaskScreenFlag(0);
    if (data.replayPlayback == 0) {
        Random random;
        seed = static_cast<int32_t>(random.Next(kSeedRange));
        kit::SeedRandom(seed);
    } else {
        ReadReplay();
    }
}

// The events go to the play input, which then plays them instead of reading the devices. A file that
// cannot be read leaves no events (the first update then leaves the play) and the generator unseeded.
void Drev::ReadReplay() {
    ReplayHead head;
    switch (ReadReplayFile(publicData->replayPath, &head, &playInput->events)) {
        case ReplayStatus::kMissing: {
            const std::optional<std::string> why = kit::WhyUnreadable(publicData->replayPath, false);
            const std::string reason = why && !why->empty() ? " (" + *why + ")" : "";
            kit::AppLogAdd(kReplayMissing, reason.c_str());
            return;
        }
        case ReplayStatus::kShortHead:
            kit::AppLogAdd("%s", kReplayBroken);
            return;
        case ReplayStatus::kTooLarge:
            kit::AppLogAdd(kReplayTooLarge, publicData->replayPath.c_str(), static_cast<long long>(kReplayMaxFileSize));
            return;
        case ReplayStatus::kRead:
            playInput->replaying = 1;
            kit::SeedRandom(head.seed);
            return;
    }
}

Drev::~Drev() {
    PublicData& data = *publicData;
    if (data.replayPlayback == 0) {
        data.lastInput = playInput;
        data.seed = seed;
    } else {
        data.replayPlayback = 0;
    }
    for (int handle : digitHandles) kit::DeleteGraph(handle);
    ObjectRegistry::Instance().Clear();
    // The handles go in the reverse of their order: the background first, PublicData last.
}

bool Drev::Update() {
    // Before the play input's first update, which would give an empty queue its start event.
    if (frame == 0 && publicData->replayPlayback == 1 && playInput->events.empty()) return LeavePlayback();
    RunFrame();
    return Decide();
}

void Drev::RunFrame() {
    playInput->Update();
    menuInput->Update();
    Draw();
    Step();
}

bool Drev::Decide() {
    PublicData& data = *publicData;
    if (data.demoPlay == 1 && (frame > kDemoLastFrame || NewPress(*menuInput, kButton1 | kButton2))) {
        return LeaveDemo();
    }
    if (player->alive == 0) {
        GameOverSequence();
        if (data.replayPlayback == 1) return LeavePlayback();
        next = MakePlayExit(PlayExit::kName, publicData);
        return false;
    }
    if (NewPress(*menuInput, kButton2)) return PauseMenu();
    return true;
}

bool Drev::LeaveDemo() {
    next = MakePlayExit(PlayExit::kTitle, publicData);
    publicData->demoPlay = 0;
    return false;
}

bool Drev::LeavePlayback() {
    // A demo must not leave its flag set for the next play.
    if (publicData->demoPlay == 1) return LeaveDemo();
    next = MakePlayExit(PlayExit::kReplaySelect, publicData);
    return false;
}
