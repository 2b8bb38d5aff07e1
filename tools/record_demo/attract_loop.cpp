#include "tools/record_demo/attract_loop.h"

#include "frontend/title.h"
#include "kit/backend/headless/headless_backend.h"
#include "kit/kit.h"
#include "play/drev.h"
#include "scenes/start/preview.h"

namespace {

// The game's start-up handing over to the title, whose first demo is the chosen one.
class StartUp : public ZUV::ZUV_Scene {
public:
    StartUp(const ZUV::shared_object<PublicData>& publicData, int demoTurn)
        : preview_(publicData), publicData_(publicData) {
        publicData_->demoIndex = demoTurn;
    }
    bool Update() override {
        next = new Title(publicData_);
        return false;
    }

private:
    Preview preview_;
    ZUV::shared_object<PublicData> publicData_;
};

}  // namespace

AttractLoop::AttractLoop(int firstDemoTurn) {
    kit::SetBackend(kit::MakeHeadlessBackend());
    publicData_ = ZUV::shared_object<PublicData>(new PublicData);
    current_ = ZUV::shared_object<ZUV::ZUV_Scene>(new StartUp(publicData_, firstDemoTurn));
}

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
    if (kit::ProcessMessage() == -1) ended_ = true;
}
