// Score records drawn as rows, and the arrows of the scrolling lists; shared by name entry (one row at
// y = 218), the ranking and the replay list (rows at y = 198 + 50 i).
//
// A row at height y: the five letter cells of the name centred at (100 + 22 j, y + 12), each the 24 x 28
// cell of the letter grid "name_font.png" at (24 (column - 1), 28 (row - 1)); the score as ten digits from
// (222, y); the active and passive levels as three digits from (464, y) and (552, y). Digits are drawn with
// spacing 2.0.
#pragma once

#include <cstdint>

#include "framework/draw_control.h"
#include "framework/public_data/score_record.h"

namespace record_row {
constexpr int kNameX = 100;
constexpr int kNamePitch = 22;
constexpr int kNameDrop = 12;  // the cells' centres stand this far below the row's top
constexpr int kScoreX = 222;
constexpr int kActiveLevelX = 464;
constexpr int kPassiveLevelX = 552;
constexpr int kLevelDigits = 3;
constexpr double kDigitSpacing = 2.0;
constexpr int kCellWidth = 24;
constexpr int kCellHeight = 28;
constexpr int kGridColumns = 9;
constexpr int kGridRows = 3;

// The top of row i of a list.
constexpr int ListRowY(int i) { return 198 + 50 * i; }
}  // namespace record_row

// One letter cell centred on (x, y). An empty cell, or one off the letter grid (a damaged file may hold
// any number), draws nothing.
void DrawNameCell(ZUV::DrawControl& draw, const NameChar& cell, int x, int y);
// The first count cells of a name, for the row at height y.
void DrawNameCells(ZUV::DrawControl& draw, const NameChar (&name)[ScoreRecord::kNameLength], int count, int y);
// The score and both levels of a record, for the row at height y.
void DrawRecordFigures(ZUV::DrawControl& draw, const ScoreRecord& record, int y, const int digits[10]);

// The scrolling lists' arrows, moving out by one pixel every 3 updates, 0 to 7 and again.
inline int ArrowBob(uint32_t frameCount) { return static_cast<int>(frameCount / 3 % 8); }
// "ranking_arrow.png" pointing up (turned -90 degrees) centred on (45, upY) when up is true, and pointing
// down (turned 90 degrees) centred on (45, downY) when down is true.
void DrawListArrows(ZUV::DrawControl& draw, bool up, int upY, bool down, int downY);
