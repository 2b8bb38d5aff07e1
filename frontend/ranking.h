// The high-score table: five of the 48 entries at a time, each with its place, name, score and levels; up
// and down scroll the window over the table, button 2 goes back to the title. It only reads the table.
#pragma once

#include <cstdint>

#include "frontend/menu_scene.h"

class Ranking : public MenuScene {
public:
    static constexpr int kVisibleRows = 5;
    static constexpr int kLastTopRow = PublicData::kScoreTableSize - kVisibleRows;  // 43

    explicit Ranking(const ZUV::shared_object<PublicData>& publicData);

    bool Update() override;

private:
    void Draw();
    void Scroll();
    bool Decide();

    int topRow = 0;           // the entry shown in the first row, 0..43
    uint32_t frameCount = 0;  // moves the arrows; wraps harmlessly
};
