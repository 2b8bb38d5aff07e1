// Name entry, after every live play: where the score stands in the 48-entry table, the score and both
// levels, and a grid of letters to spell a name of up to five letters. Button 1 on END asks whether to save
// the replay; button 1 on END again puts the record into the table when it ranks, keeps the name for the
// next time and goes back to the title. Leaving writes "score.dat"; the replay file is written when the
// scene goes, if the player chose to save it.
//
// The letter grid "name_font.png": 9 columns and 3 rows of 24 x 28 cells, A to I, J to R, S to Z; the last
// position (column 8, row 2) stands for the END button. A letter is kept as (column + 1, row + 1, page 0).
#pragma once

#include <cstdint>

#include "frontend/menu_scene.h"

class Name : public MenuScene {
public:
    static constexpr int kNotRanked = PublicData::kScoreTableSize;  // 48

    explicit Name(const ZUV::shared_object<PublicData>& publicData);
    // Writes the replay when the save question stands on "save" (also when the window was closed with the
    // question open), then lets go of the play's recorded input.
    ~Name() override;

    bool Update() override;
    // Saves "score.dat" with the table as it now stands (see SaveScoreTable).
    void OnLeave() override;

private:
    enum SaveChoice { kQuestionClosed, kSave, kDoNotSave };

    void Draw();
    void HandleInput();
    bool Decide();
    bool CursorOnEnd() const;

    int cursorColumn = 0;
    int cursorRow = 0;
    int cursorPage = 0;
    int rank = kNotRanked;  // 0..47, or kNotRanked
    int letterCount = 0;    // 0..5
    int saveChoice = kQuestionClosed;
    uint32_t frameCount = 0;  // blinks the cursors; wraps harmlessly
    ScoreRecord candidate;    // the play's score and levels with the name being entered
    ScoreRecord tableRead[PublicData::kScoreTableSize];  // the table as it was before the play's record
};
