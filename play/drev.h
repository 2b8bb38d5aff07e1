// The scene of one play: a live play started from the title, the playback of a saved replay, or the
// attract demo (PublicData's replayPlayback and demoPlay, set by the scene that makes it, tell which).
// Each Update is one play frame: the two inputs, the drawing of the frame, the play step, then the decision
// what follows (the demo's end, the game over, the pause menu).
//
// A play is reproduced from the seed the replay generator is given at the end of construction and the
// recorded changes of the play input; a playback reads both from the replay file. Every draw from the
// replay generator must then come in the same order and number: the background's inside the drawing, the
// gems' and effects' inside the step, one discarded draw per spawn that falls due, and the game-over
// sequence's noise. Nothing else here draws from it.
#pragma once

#include <array>
#include <cstdint>

#include "framework/draw_control.h"
#include "framework/input.h"
#include "framework/public_data/public_data.h"
#include "framework/scene.h"
#include "framework/shared_object.h"
#include "play/back_manage.h"
#include "play/player.h"
#include "play/spawn_timer.h"

class Drev : public ZUV::ZUV_Scene {
public:
    static constexpr int kSeedRange = 8388607;  // a live play's seed is 0 to 8388606
    static constexpr int kDemoLastFrame = 2100;
    static constexpr uint32_t kButton1 = 0x10;
    static constexpr uint32_t kButton2 = 0x20;

    // Resets the play fields and makes the player and the background; then a live play takes a fresh seed,
    // a playback reads its replay file (PublicData's replayPath). The replay generator is seeded last.
    explicit Drev(const ZUV::shared_object<PublicData>& publicData);
    // A live play leaves its input and seed in PublicData for the replay save; a playback clears the
    // playback flag. The object registry is emptied.
    ~Drev() override;

    bool Update() override;
    // One play frame without the decision that ends it: the two inputs, the drawing and the step. Update
    // runs it; a tool that judges the frame itself (a death, the end of a recording) runs it alone.
    void RunFrame();

    // The end of every frame: the demo's end, the player's death, the pause. False when next is set.
    bool Decide();
    // Draws one frame of the play screen (and so runs the background's colour wipe and its draws).
    void Draw();
    // Advances the play by one frame.
    void Step();
    // The 300 frames after the player's death, with their own loop: the field goes on, the picture turns
    // to noise and "game over".
    void GameOverSequence();
    // The pause menu, with its own loop: true to go on playing, false with next set (the title, or the exit
    // scene when the window is closed). Nothing of the play moves meanwhile.
    bool PauseMenu();

    ZUV::shared_object<PublicData> publicData;
    ZUV::shared_object<Player> player;
    ZUV::shared_object<ZUV::Input> playInput;  // what the play obeys: bits 0 to 4, recorded or replayed
    ZUV::shared_object<ZUV::Input> menuInput;  // live in every kind of play; never steers the play
    ZUV::shared_object<ZUV::DrawControl> drawControl;
    ZUV::shared_object<BackManage> backManage;
    int32_t frame = 0;          // frames stepped, and every frame of the game-over sequence
    int32_t activeFlash = -1;   // the level-up flash of each gauge: -1 off, else 0 to 30
    int32_t passiveFlash = -1;
    int32_t seed = 0;           // a live play's seed
    std::array<SpawnTimer, kSpawnKinds> spawnTimers;
    int32_t digitHandles[10];   // the score digits, owned

private:
    // A bit of `bits` set now and clear in the update before.
    static bool NewPress(const ZUV::Input& input, uint32_t bits) { return (input.current & ~input.previous & bits) != 0; }

    void ReadReplay();
    void Spawn();
    void LevelUps();
    void LevelUp(int pair);
    // The way out of a demo: back to the title, the demo flag cleared once the title is made.
    bool LeaveDemo();
    // A playback that ends by itself (no events, or the player's death): a demo back to the title, a replay
    // to the replay list.
    bool LeavePlayback();
};
