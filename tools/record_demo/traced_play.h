// A play of the game's own play scene, headless, made the way the front end makes one and run the way the
// scene loop runs it (the update, the flip, the pump) until it hands over: a live play, whose seed the play
// draws from the game's generator with the wall clock fixed, or the playback of a replay file as the replay
// list starts it. The kit and the shared state come from the game's start-up in the current folder (no game
// data is needed, and the start-up names none it lacks). Every frame the play shows is watched, the game-over
// sequence's too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "play/scene_exits.h"
#include "tools/record_demo/demo_recorder.h"

class Drev;

struct TracedPlay {
    DemoRecording recording;  // the seed and the play input's recording are a live play's
    int stillPictures = 0;    // pictures shown while the play stood still with the player alive: the pause menu's
    PlayExit exit = PlayExit::kParting;  // where the play handed over; kParting: nowhere it may go
};

// The keys held in the coming frame of a live play, which its last frame left as it is.
using PlayKeys = std::function<uint32_t(const Drev& play)>;

// startKeys are held while the play is made (the press that started it, held on), then keys(play) in every
// frame. After frame pauseAfter's step (-1: never) the pause button is pressed too and the menu is left by
// going on.
TracedPlay RunLivePlay(uint32_t clock, uint32_t startKeys, const PlayKeys& keys, int pauseAfter);
TracedPlay RunPlayback(const std::string& replayPath);
