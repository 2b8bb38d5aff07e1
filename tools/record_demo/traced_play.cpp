#include "tools/record_demo/traced_play.h"

#include <memory>

#include "frontend/name_entry.h"
#include "frontend/new_play.h"
#include "frontend/replay_select.h"
#include "frontend/title.h"
#include "kit/backend/headless/headless_backend.h"
#include "kit/input/pad_key_table.h"
#include "kit/kit.h"
#include "kit/system/wall_clock.h"
#include "play/drev.h"
#include "scenes/start/preview.h"

namespace {

constexpr int kPassLimit = 30000;  // a play that never ends is cut off here
// The pause menu reads the devices once a picture: 16 pictures dim it, "go on" is pressed in the 20th, 16
// brighten it again.
constexpr int kPausePictures = 36;
constexpr int kGoOnPicture = 20;

PlayExit ExitTo(const ZUV::ZUV_Scene* scene) {
    if (dynamic_cast<const Name*>(scene)) return PlayExit::kName;
    if (dynamic_cast<const ReplaySelect*>(scene)) return PlayExit::kReplaySelect;
    if (dynamic_cast<const Title*>(scene)) return PlayExit::kTitle;
    return PlayExit::kParting;
}

// keys(play) gives what the devices hold, once a frame; while the play is being made there is none to give it.
TracedPlay Run(uint8_t replayPlayback, const std::string& replayPath,
               const std::function<uint32_t(const Drev* play)>& keys) {
    const Drev* made = nullptr;
    kit::HeadlessOptions options;
    options.devices = [&](int64_t, kit::DeviceState& out) { kit::HoldForMask(keys(made), out); };
    kit::SetBackend(kit::MakeHeadlessBackend(std::move(options)));
    TracedPlay traced;
    {
        ZUV::shared_object<PublicData> data(new PublicData);
        {
            const Preview startUp(data, Preview::DataCheck::kSkip);  // the game's start-up
        }
        data->replayPlayback = replayPlayback;
        data->demoPlay = 0;
        data->replayPath = replayPath;
        std::unique_ptr<ZUV::ZUV_Scene> scene(NewPlay(data));
        Drev& play = dynamic_cast<Drev&>(*scene);
        made = &play;
        kit::ScreenFlip();  // the pass that made the play
        kit::ProcessMessage();

        DemoWatch watch;
        int32_t watched = 0;
        kit::SetFlipHook([&](int64_t, const uint32_t*) {
            if (play.frame != watched) {
                watched = play.frame;
                watch.Frame(play);
            } else if (play.player->alive != 0) {
                ++traced.stillPictures;
            }
        });
        for (int pass = 0; pass < kPassLimit && scene->Update(); ++pass) {
            kit::ScreenFlip();
            kit::ProcessMessage();
        }
        kit::SetFlipHook({});
        if (play.frame != watched) watch.Frame(play);  // the game over's last frame
        const std::unique_ptr<ZUV::ZUV_Scene> following(scene->Transition());
        traced.exit = ExitTo(following.get());
        traced.recording.seed = play.seed;
        traced.recording.version = data->version;
        traced.recording.events = play.playInput->events;
        traced.recording.outcome = watch.Outcome();
        traced.recording.trace = watch.Trace();
        made = nullptr;
        scene.reset();  // the old scene goes after the new one's OnEnter
    }
    kit::KitEnd();
    kit::SetBackend(nullptr);
    return traced;
}

}  // namespace

TracedPlay RunLivePlay(uint32_t clock, uint32_t startKeys, const PlayKeys& keys, int pauseAfter) {
    kit::FixWallClockSeconds(clock);
    bool paused = false;
    int menuPicturesLeft = 0;
    const TracedPlay traced = Run(0, "", [&](const Drev* play) -> uint32_t {
        if (!play) return startKeys;
        if (menuPicturesLeft > 0) {
            return kPausePictures + 1 - menuPicturesLeft-- == kGoOnPicture ? kit::PAD_INPUT_1 : 0u;
        }
        uint32_t held = keys(*play);
        if (!paused && play->frame == pauseAfter) {
            held |= kit::PAD_INPUT_2;
            paused = true;
            menuPicturesLeft = kPausePictures;
        }
        return held;
    });
    kit::FixWallClockSeconds(std::nullopt);
    return traced;
}

TracedPlay RunPlayback(const std::string& replayPath) {
    return Run(1, replayPath, [](const Drev*) { return 0u; });
}
