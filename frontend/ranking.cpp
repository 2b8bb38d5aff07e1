/*
 * Shows the score table through a five-row window. Each Update reads input, draws entries topRow
 * to topRow + 4, scrolls and then checks for button 2, which returns to the title.
 */
#include "frontend/ranking.h"

#include <algorithm>

#include "frontend/record_rows.h"
#include "frontend/title.h"

namespace {

constexpr int kRepeatPeriod = 12;
constexpr int kPlaceX = 24;
constexpr int kPlaceDigits = 2;
constexpr int kUpArrowY = 175;
constexpr int kDownArrowY = 445;

}  // namespace

Ranking::Ranking(const ZUV::shared_object<PublicData>& shared) : MenuScene(shared, "name_figure_font.png") {}

bool Ranking::Update() {
    menuInput->Update();
    Draw();
    Scroll();
    return Decide();
}

void Ranking::Draw() {
    DrawImage("name_back.png", 320, 240);
    DrawImage("name_preset.png", 320, 240);
    DrawImage("ranking_logo.png", 320, 74);
    for (int i = 0; i < kVisibleRows; ++i) {
        const int entry = topRow + i;
        // Because topRow is clamped to 0..43, entry never goes beyond 43 + 4 = 47, the last of the
        // 48 entries.
        const ScoreRecord& record = publicData->scoreTable[entry];
        const int y = record_row::ListRowY(i);
        drawControl->DrawNumber(kPlaceX, y, entry + 1, kPlaceDigits, record_row::kDigitSpacing, Digits());
        DrawNameCells(*drawControl, record.name, ScoreRecord::kNameLength, y);
        DrawRecordFigures(*drawControl, record, y, Digits());
    }
    const int bob = ArrowBob(frameCount);
    // Each arrow appears only when there are entries beyond that edge. The bob moves the two
    // arrows apart by the same amount.
    DrawListArrows(*drawControl, topRow > 0, kUpArrowY - bob, topRow < kLastTopRow, kDownArrowY + bob);
}

void Ranking::Scroll() {
    if (DirectionActs(menu_key::kUp, kRepeatPeriod)) {
        --topRow;
    } else if (DirectionActs(menu_key::kDown, kRepeatPeriod)) {
        ++topRow;
    }
    // The clamp follows the step, so up at row 0 gives -1 and returns to 0; the list does not
    // wrap.
    topRow = std::clamp(topRow, 0, kLastTopRow);
    ++frameCount;
}

bool Ranking::Decide() {
    if (!NewPress(menu_key::kButton2)) return true;
    next = new Title(publicData);
    return false;
}
