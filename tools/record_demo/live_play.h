// A live play of the game's own play scene, headless, steered key by key: the kit and the shared state come
// from the game's start-up run in the current folder (no game data is needed: a play never depends on its
// pictures or sounds, and the start-up names none it lacks), the play input records every change of keys as
// in any live play, and the replay generator takes the given seed in place of a drawn one.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "framework/input.h"
#include "framework/public_data/public_data.h"
#include "framework/shared_object.h"
#include "kit/input/pad_key_table.h"
#include "play/drev.h"
#include "tools/record_demo/demo_watch.h"

class LivePlay {
public:
    // Keys of the play input.
    static constexpr uint32_t kDown = kit::PAD_INPUT_DOWN, kLeft = kit::PAD_INPUT_LEFT, kRight = kit::PAD_INPUT_RIGHT,
                              kUp = kit::PAD_INPUT_UP, kButton1 = kit::PAD_INPUT_1;

    explicit LivePlay(int32_t seed);
    ~LivePlay();
    LivePlay(const LivePlay&) = delete;
    LivePlay& operator=(const LivePlay&) = delete;

    // One play frame with these keys held, then the screen flipped as the scene loop does. The frame's
    // decision (a death's game-over sequence) does not run.
    void Frame(uint32_t keys);

    const Drev& Play() const { return *drev_; }
    const DemoWatch& Watch() const { return *watch_; }
    bool Alive() const { return drev_->player->alive != 0; }
    int FrameCount() const { return drev_->frame; }
    int32_t Seed() const { return drev_->seed; }
    int32_t Version() const { return publicData_->version; }
    // The play input's recording so far.
    const std::deque<InputEvent>& Events() const { return drev_->playInput->events; }

private:
    uint32_t held_ = 0;
    ZUV::shared_object<PublicData> publicData_;
    std::unique_ptr<Drev> drev_;
    std::unique_ptr<DemoWatch> watch_;
};
