/*
 * Sets up a headless kit whose input reads the keys LivePlay::Frame stores. It runs the game's
 * start-up once to fill the shared data, then builds the play scene with the caller's seed.
 * Teardown undoes this in reverse order.
 */
#include "tools/record_demo/live_play.h"

#include "kit/backend/headless/headless_backend.h"
#include "kit/input/pad_key_table.h"
#include "kit/kit.h"
#include "kit/system/mt_random.h"
#include "scenes/start/preview.h"

LivePlay::LivePlay(int32_t seed) {
    kit::HeadlessOptions options;
    // The device callback reads held_ through this pointer, so the keys each Frame call stores
    // reach the play input.
    options.devices = [this](int64_t, kit::DeviceState& out) { kit::HoldForMask(held_, out); };
    kit::SetBackend(kit::MakeHeadlessBackend(std::move(options)));
    publicData_ = ZUV::shared_object<PublicData>(new PublicData);
    {
        // The start-up object is made and dropped at once; only what it leaves in publicData_ is
        // kept.
        const Preview startUp(publicData_, Preview::DataCheck::kSkip);
    }
    publicData_->replayPlayback = 0;
    publicData_->demoPlay = 0;
    drev_ = std::make_unique<Drev>(publicData_);
    // What the play's constructor did with the seed it drew, done again with ours.
    drev_->seed = seed;
    kit::SeedRandom(seed);
    watch_ = std::make_unique<DemoWatch>();
}

LivePlay::~LivePlay() {
    // The watch and the play go before the shared data, and those before the kit ends, the reverse
    // of construction.
    watch_.reset();
    drev_.reset();
    publicData_ = ZUV::shared_object<PublicData>();
    kit::KitEnd();
    kit::SetBackend(nullptr);
}

void LivePlay::Frame(uint32_t keys) {
    held_ = keys;
    drev_->RunFrame();
    watch_->Frame(*drev_);
    kit::ScreenFlip();
    kit::ProcessMessage();
}
