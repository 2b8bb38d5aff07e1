/*
 * Draws the pieces of a record row from the record_row layout constants: letter cells cut out of
 * the letter grid, the score and level figures, and the list arrows.
 */
#include "frontend/record_rows.h"

using namespace record_row;

namespace {

constexpr char kLetterGrid[] = "name_font.png";
constexpr char kArrow[] = "ranking_arrow.png";
constexpr int kArrowX = 45;

}  // namespace

void DrawNameCell(ZUV::DrawControl& draw, const NameChar& cell, int x, int y) {
    // The check accepts only columns 1..9 and rows 1..3; an empty cell, with column 0, stops here.
    if (cell.column < 1 || cell.column > kGridColumns || cell.row < 1 || cell.row > kGridRows) return;
    // The source corner comes from the 1-based cell; for example, column 3, row 2 gives (48, 28).
    const int src[2] = {kCellWidth * (cell.column - 1), kCellHeight * (cell.row - 1)};
    const int size[2] = {kCellWidth, kCellHeight};
    draw.DrawRectGraphWithKey(ZUV::Position{static_cast<double>(x), static_cast<double>(y)}, kLetterGrid, src, size,
                              0, 1, 1.0);
}

void DrawNameCells(ZUV::DrawControl& draw, const NameChar (&name)[ScoreRecord::kNameLength], int count, int y) {
    // The loop also stops at five, so a larger count never reads past the name array.
    for (int j = 0; j < count && j < ScoreRecord::kNameLength; ++j) {
        DrawNameCell(draw, name[j], kNameX + kNamePitch * j, y + kNameDrop);
    }
}

void DrawRecordFigures(ZUV::DrawControl& draw, const ScoreRecord& record, int y, const int digits[10]) {
    // The score is drawn without a digit count, while each level uses three digits.
    draw.DrawNumber64(kScoreX, y, record.score, digits, kDigitSpacing);
    draw.DrawNumber(kActiveLevelX, y, record.activeLevel, kLevelDigits, kDigitSpacing, digits);
    draw.DrawNumber(kPassiveLevelX, y, record.passiveLevel, kLevelDigits, kDigitSpacing, digits);
}

void DrawListArrows(ZUV::DrawControl& draw, bool up, int upY, bool down, int downY) {
    if (up) draw.DrawGraphWithKey(ZUV::Position{kArrowX, static_cast<double>(upY)}, kArrow, 0, 1, 1.0, -90.0);
    if (down) draw.DrawGraphWithKey(ZUV::Position{kArrowX, static_cast<double>(downY)}, kArrow, 0, 1, 1.0, 90.0);
}
