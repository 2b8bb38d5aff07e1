// The title menu, the hub of the game: the backdrop and logo with a light sweep drawn through the title
// mask, a four-item menu (play, ranking, replays, exit) with a spinning cursor, the high score and the
// version. Left alone for 900 updates it starts the attract demo instead: the three stored demo replays
// take turns, one per visit.
#pragma once

#include "frontend/menu_scene.h"

class Title : public MenuScene {
public:
    // The demo replay of each demo index, played in turn across visits.
    static constexpr const char* kDemoFiles[3] = {"file/data/act.rep", "file/data/pas.rep", "file/data/gr.rep"};
    // The demo starts on the update after this many.
    static constexpr int kDemoAfterUpdates = 900;

    explicit Title(const ZUV::shared_object<PublicData>& publicData);
    ~Title() override;

    bool Update() override;
    // Reads "score.dat" into the score table (the built-in table when the file is missing, short or damaged)
    // and takes the high score from its first entry.
    void OnEnter() override;

private:
    enum MenuItem { kPlay, kRanking, kReplays, kExit, kMenuItems };

    void Draw();
    void MoveCursor();
    bool Decide();

    int cursor = kPlay;
    int titleMask;
    int frameCount = 0;  // updates drawn; the demo starts long before it could grow large
};
