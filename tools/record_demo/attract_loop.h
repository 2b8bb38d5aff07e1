// The game left alone, headless, from its start-up in the current folder (which holds the game's "file"
// folder): the title, after 900 updates its attract demo, back to the title, the next demo, and so on. The
// scene loop's order is followed one pass at a time, so that each demo can be watched as it plays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/public_data/public_data.h"
#include "framework/scene.h"
#include "framework/shared_object.h"
#include "tools/record_demo/demo_theme.h"
#include "tools/record_demo/demo_watch.h"
#include "tools/record_demo/game_folder.h"

// One demo as the game played it.
struct DemoShown {
    std::string path;   // the replay file the title gave it
    bool backToTitle;   // it handed over to a new title
    DemoOutcome outcome;
    std::vector<PlayFingerprint> trace;
};

class AttractLoop {
public:
    // Runs the start-up as the game does, but for naming game data it cannot read (a folder without the
    // pictures and sounds, or with one demo alone, serves the recorder well); the title's first demo is the
    // one of this turn (0 act, 1 pas, 2 gr).
    explicit AttractLoop(int firstDemoTurn);
    // Ends the game as a closed window would, then stops the kit.
    ~AttractLoop();
    AttractLoop(const AttractLoop&) = delete;
    AttractLoop& operator=(const AttractLoop&) = delete;

    // Runs passes of the loop until `passes` more have run, the game has ended, or onDemo, told of each
    // demo as it hands over, gives false. Gives false once the game has ended.
    bool Run(int64_t passes, const std::function<bool(const DemoShown&)>& onDemo);
    int64_t Passes() const { return passes_; }

private:
    // One pass: the scene's update, a change of scene, the flip.
    void Pass(const std::function<bool(const DemoShown&)>& onDemo, bool* stop);

    ZUV::shared_object<PublicData> publicData_;
    ZUV::shared_object<ZUV::ZUV_Scene> current_;
    std::unique_ptr<DemoWatch> watch_;  // while a demo plays
    int64_t passes_ = 0;
    bool ended_ = false;
};

// The demo the given entry of DemoSpecs() names, played at its turn the way the game plays it, in a scratch
// folder laid out with the demos and the game's data (none when gameFiles is empty): the start-up, the title,
// the demo. None when the title never played a demo.
std::optional<DemoShown> PlayDemoThroughTheTitle(const DemoSpec& spec, const std::vector<DemoFile>& demos,
                                                 const std::filesystem::path& gameFiles);
