// The replay list: every replay file under "replay/" and its sub-folders, in the order of the folder
// search, four at a time with the player's name, score and levels, and under the list the date of the one
// under the cursor. Button 1 watches the chosen replay, button 2 (or button 1 on an empty list) goes back to
// the title. The folder is searched anew on every visit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/menu_scene.h"
#include "frontend/replay_entry.h"

class ReplaySelect : public MenuScene {
public:
    static constexpr int kVisibleRows = 4;

    explicit ReplaySelect(const ZUV::shared_object<PublicData>& publicData);

    bool Update() override;

private:
    // Appends every replay file that pattern (a folder path ending in "/*") finds, sub-folders depth first
    // where the search meets them. A file is taken when its extension is exactly "rep" and it holds a whole
    // head.
    void ScanFolder(std::string pattern);
    void Draw();
    void MoveCursor();
    bool Decide();
    void DrawSelectedDate();

    int cursor = 0;           // the highlighted row of the window, 0..3
    uint32_t frameCount = 0;  // sways the cursor and moves the arrows; wraps harmlessly
    int topRow = 0;           // the entry shown in the first row
    int entryCount = 0;
    std::vector<ReplayEntry> entries;
};
