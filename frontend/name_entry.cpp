/*
 * Runs the name-entry scene. The constructor copies the table, finds the play's rank and brings
 * back the last name. Each Update reads input, draws, moves the cursor or edits the name, and then
 * decides. Decide opens the save question and, on the second confirmation, inserts the record and
 * hands over to the title. OnLeave writes the table against the copy taken at construction, and
 * the destructor writes the replay.
 */
#include "frontend/name_entry.h"

#include <algorithm>
#include <cmath>

#include "framework/trunc_to_int.h"
#include "frontend/record_rows.h"
#include "frontend/records/replay_file.h"
#include "frontend/records/score_file.h"
#include "frontend/records/score_rank.h"
#include "frontend/title.h"
#include "kit/graphics/draw_state.h"

namespace {

constexpr int kRepeatPeriod = 15;
constexpr int kEndColumn = 8;
constexpr int kEndRow = 2;
constexpr int kRowY = 218;
// 218 + 12 = 230, the centre line of the name cells, where the blinking slot cursor sits.
constexpr int kSlotY = kRowY + record_row::kNameDrop;
constexpr int kGridCursorX = 224;  // centre of column 0
constexpr int kGridCursorY = 346;  // centre of row 0
constexpr int kQuestionAlpha = 80;
constexpr char kCursor[] = "name_cursor.png";

// The cursors' blinking alpha, 80 to 120: a sine of degreesPerUpdate x frameCount degrees.
int BlinkAlpha(double degreesPerUpdate, uint32_t frameCount) {
    // The sine runs from -1 to 1, so the alpha stays in 80..120. For example, at 5 degrees per
    // update and frameCount 18 the angle is 90 degrees, giving 120.
    return ZUV::TruncToInt(100.0 + 20.0 * std::sin(degreesPerUpdate * frameCount * ZUV::kDegreeToRadian));
}

void DrawStretched(ZUV::DrawControl& draw, int x1, int y1, int x2, int y2) {
    draw.DrawExtendGraphWithKey(ZUV::Position{static_cast<double>(x1), static_cast<double>(y1)}, kCursor,
                                ZUV::Position{static_cast<double>(x2), static_cast<double>(y2)}, 1);
}

}  // namespace

Name::Name(const ZUV::shared_object<PublicData>& shared) : MenuScene(shared, "name_figure_font.png") {
    // Decide changes scoreTable in place, so this copy keeps the earlier state for SaveScoreTable
    // in OnLeave.
    std::copy(std::begin(publicData->scoreTable), std::end(publicData->scoreTable), std::begin(tableRead));
    rank = ScoreRank(publicData->scoreTable, publicData->score);
    candidate.score = publicData->score;
    candidate.activeLevel = publicData->activeLevel;
    candidate.passiveLevel = publicData->passiveLevel;

    // The last name entered comes back, when there was one.
    const std::vector<NameChar>& last = publicData->lastName;
    // A first cell with column 0 means there is no earlier name. Only cells with a column above 0
    // count as letters, so a three-letter name with two empty cells gives letterCount 3.
    if (!last.empty() && last[0].column > 0) {
        for (size_t i = 0; i < last.size() && i < ScoreRecord::kNameLength; ++i) {
            candidate.name[i] = last[i];
            if (last[i].column > 0) ++letterCount;
        }
    }
    // A name that is already full starts with the cursor on END, as when the fifth letter is
    // entered.
    if (letterCount == ScoreRecord::kNameLength) {
        cursorColumn = kEndColumn;
        cursorRow = kEndRow;
        cursorPage = 0;
    }
}

Name::~Name() {
    // The replay is written only when recorded input exists.
    if (saveChoice == kSave && publicData->lastInput) {
        SaveReplay(publicData->version, candidate, publicData->seed, publicData->lastInput->events);
    }
    // Assigning an empty object drops this scene's hold on the play's input.
    publicData->lastInput = ZUV::shared_object<ZUV::Input>();
}

// Only a ranked candidate is passed; at kNotRanked the save gets null.
void Name::OnLeave() { SaveScoreTable(publicData->scoreTable, tableRead, rank < kNotRanked ? &candidate : nullptr); }

bool Name::Update() {
    // Draw shows the state before this update's input is applied. Decide reads the same input as
    // HandleInput, including the re-read that HandleInput may do.
    menuInput->Update();
    Draw();
    HandleInput();
    return Decide();
}

bool Name::CursorOnEnd() const { return cursorColumn == kEndColumn && cursorRow == kEndRow && cursorPage == 0; }

void Name::Draw() {
    DrawImage("name_back.png", 320, 240);
    DrawImage("name_preset.png", 320, 240);
    DrawImage("name_font.png", 320, 374);
    DrawImage("end.png", 470, 402);
    DrawImage("name_logo.png", 320, 74);
    if (rank < kNotRanked) {
        // The place is shown counting from 1, so rank 0 draws as 1.
        drawControl->DrawNumber(24, kRowY, rank + 1, 2, record_row::kDigitSpacing, Digits());
    } else {
        DrawImage("no_rank.png", 45, 230);
    }

    DrawNameCells(*drawControl, candidate.name, letterCount, kRowY);
    // The slot cursor marks the next empty cell, for example at x = 100 + 22 × 2 = 144 with two
    // letters. It is hidden once the name is full.
    if (letterCount < ScoreRecord::kNameLength) {
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ALPHA, BlinkAlpha(5.0, frameCount));
        DrawImage(kCursor, record_row::kNameX + record_row::kNamePitch * letterCount, kSlotY);
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
    }
    DrawRecordFigures(*drawControl, candidate, kRowY, Digits());

    // At 2 degrees per update, one blink cycle takes 180 updates, against 72 for the slot cursor.
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ALPHA, BlinkAlpha(2.0, frameCount));
    if (CursorOnEnd()) {
        DrawStretched(*drawControl, 434, 386, 506, 418);  // over the END button
    } else {
        // Column 3, row 1 centres the cursor on (224 + 72, 346 + 28) = (296, 374).
        DrawImage(kCursor, kGridCursorX + record_row::kCellWidth * cursorColumn,
                  kGridCursorY + record_row::kCellHeight * cursorRow);
    }
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);

    // The question is drawn over everything else. The stretched cursor covers "save" on the left
    // or "do not save" on the right.
    if (saveChoice != kQuestionClosed) {
        DrawImage("name_replay_frame.png", 320, 240);
        DrawImage("name_replay_menu.png", 320, 240);
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ALPHA, kQuestionAlpha);
        if (saveChoice == kSave) {
            DrawStretched(*drawControl, 164, 260, 296, 300);
        } else {
            DrawStretched(*drawControl, 370, 260, 450, 300);
        }
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
    }
}

void Name::HandleInput() {
    using namespace menu_key;
    // While the question is open, neither the grid cursor nor the name moves, but frameCount still
    // advances so the cursors keep blinking.
    if (saveChoice != kQuestionClosed) {
        // The question: left and right choose, without wrapping; nothing closes it again.
        if (DirectionActs(kRight, kRepeatPeriod)) {
            ++saveChoice;
        } else if (DirectionActs(kLeft, kRepeatPeriod)) {
            --saveChoice;
        }
        // Clamping holds the choice at 1 or 2; for example, right on kDoNotSave gives 3, which is
        // brought back to 2.
        saveChoice = std::clamp(saveChoice, static_cast<int>(kSave), static_cast<int>(kDoNotSave));
        ++frameCount;
        return;
    }

    if (DirectionActs(kRight, kRepeatPeriod)) {
        // Both directions wrap: right from column 8 gives 0, and left from 0 gives (0 + 9 - 1) % 9
        // = 8.
        cursorColumn = (cursorColumn + 1) % record_row::kGridColumns;
    } else if (DirectionActs(kLeft, kRepeatPeriod)) {
        cursorColumn = (cursorColumn + record_row::kGridColumns - 1) % record_row::kGridColumns;
    }
    if (DirectionActs(kUp, kRepeatPeriod)) {
        cursorRow = (cursorRow + record_row::kGridRows - 1) % record_row::kGridRows;
    } else if (DirectionActs(kDown, kRepeatPeriod)) {
        cursorRow = (cursorRow + 1) % record_row::kGridRows;
    }

    if (NewPress(kButton1) && !CursorOnEnd()) {
        // A press on END belongs to Decide. A letter is added while there is room; once the name is full the
        // cursor jumps to END, and the input is read again so that this same press does not also open the
        // question (a button 2 pressed with it is used up too).
        if (letterCount < ScoreRecord::kNameLength) {
            // Column and row are stored from 1, so a cell with column 0 stays empty.
            candidate.name[letterCount++] = NameChar{cursorColumn + 1, cursorRow + 1, cursorPage};
        }
        if (letterCount == ScoreRecord::kNameLength) {
            cursorColumn = kEndColumn;
            cursorRow = kEndRow;
            cursorPage = 0;
            menuInput->Update();
        }
    }
    // Deleting is not tied to the cursor position, so it also works while the cursor is on END.
    if (NewPress(kButton2) && letterCount > 0) candidate.name[--letterCount] = NameChar{};
    ++frameCount;
}

bool Name::Decide() {
    // Returning true keeps this scene; only a new press of button 1 on END goes further.
    if (!(NewPress(menu_key::kButton1) && CursorOnEnd())) return true;
    // The first confirmation opens the question with "save" already chosen.
    if (saveChoice == kQuestionClosed) {
        saveChoice = kSave;
        return true;
    }
    // The answer stays in saveChoice for the destructor. The record enters the table only when it
    // ranks.
    if (rank < kNotRanked) InsertScoreRecord(publicData->scoreTable, candidate, rank);
    // All five cells are kept, empty ones included, and the constructor counts them back.
    publicData->lastName.assign(std::begin(candidate.name), std::end(candidate.name));
    // Setting next and returning false ends this scene.
    next = new Title(publicData);
    return false;
}
