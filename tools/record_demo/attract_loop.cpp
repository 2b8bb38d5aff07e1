/*
 * Drives the game's scene chain one Pass at a time on a headless backend, holding the current
 * scene and the shared PublicData between passes. When a Drev is entered with demoPlay at 1, a
 * DemoWatch is attached and fed each frame the demo advances. When that scene hands over, its
 * record goes to the callback and the watch is dropped. A null next scene ends the loop.
 */
#include "tools/record_demo/attract_loop.h"

#include "frontend/title.h"
#include "kit/backend/headless/headless_backend.h"
#include "kit/kit.h"
#include "play/drev.h"
#include "scenes/start/parting.h"
#include "scenes/start/preview.h"

AttractLoop::AttractLoop(int firstDemoTurn) {
    kit::SetBackend(kit::MakeHeadlessBackend());
    InstallExitScene();
    publicData_ = ZUV::shared_object<PublicData>(new PublicData);
    current_ = ZUV::shared_object<ZUV::ZUV_Scene>(new Preview(publicData_, Preview::DataCheck::kSkip));
    publicData_->demoIndex = firstDemoTurn;  // the start-up's first turn is 0
}

// The watch and scenes are released before KitEnd, and the backend is cleared last.
AttractLoop::~AttractLoop() {
    watch_.reset();
    current_ = ZUV::shared_object<ZUV::ZUV_Scene>();
    publicData_ = ZUV::shared_object<PublicData>();
    kit::KitEnd();
    kit::SetBackend(nullptr);
}

bool AttractLoop::Run(int64_t passes, const std::function<bool(const DemoShown&)>& onDemo) {
    bool stop = false;
    for (int64_t i = 0; i < passes && !ended_ && !stop; ++i) Pass(onDemo, &stop);
    return !ended_;
}

// The demo's frame is sampled around Update so the watch sees only updates that advanced it; the
// record is built before the watch is reset.
void AttractLoop::Pass(const std::function<bool(const DemoShown&)>& onDemo, bool* stop) {
    Drev* const demo = watch_ ? dynamic_cast<Drev*>(current_.get()) : nullptr;
    const int frameBefore = demo ? demo->frame : 0;
    const bool stays = current_->Update();
    if (demo && demo->frame != frameBefore) watch_->Frame(*demo);
    if (!stays) {
        const ZUV::shared_object<ZUV::ZUV_Scene> following(current_->Transition());
        if (demo) {
            const DemoShown shown{publicData_->replayPath, dynamic_cast<Title*>(following.get()) != nullptr,
                                  watch_->Outcome(), watch_->Trace()};
            watch_.reset();
            if (!onDemo(shown)) *stop = true;
        }
        if (!following) {
            ended_ = true;
            return;
        }
        current_ = following;  // the old scene goes now, after the new one's OnEnter
        if (dynamic_cast<Drev*>(current_.get()) && publicData_->demoPlay == 1) watch_ = std::make_unique<DemoWatch>();
    }
    ++passes_;
    kit::ScreenFlip();
    // A -1 from ProcessMessage ends the loop after this pass.
    if (kit::ProcessMessage() == -1) ended_ = true;
}

std::optional<DemoShown> PlayDemoThroughTheTitle(const DemoSpec& spec, const std::vector<DemoFile>& demos,
                                                 const std::filesystem::path& gameFiles) {
    // The title's 900 updates before its demo, the demo, and some to spare.
    constexpr int64_t kPasses = 900 + kDemoFrames + 100;
    ScratchFolder scratch;
    StageGameFiles(gameFiles, demos);
    std::optional<DemoShown> shown;
    AttractLoop game(spec.demoIndex);
    // Giving false stops Run after the first demo; if none hands over within kPasses, shown stays
    // empty.
    game.Run(kPasses, [&](const DemoShown& demo) {
        shown = demo;
        return false;
    });
    return shown;
}
