/*
 * Runs the replay list: the constructor scans the folder once, and each update reads input, draws,
 * moves the cursor, then decides whether to leave. Drawing comes before the move, so a frame shows
 * the cursor where the last update left it. The selected entry is entries[topRow + cursor].
 */
#include "frontend/replay_select.h"

#include <algorithm>

#include "framework/files/folder_walk.h"
#include "frontend/new_play.h"
#include "frontend/record_rows.h"
#include "frontend/title.h"

namespace {

constexpr int kRepeatPeriod = 12;
constexpr int kCursorX = 45;
constexpr int kCursorTopY = 210;
constexpr int kRowPitch = 50;
constexpr int kUpArrowY = 175;
constexpr int kDownArrowY = 395;
constexpr int kDateY = 438;
constexpr int kSeparatorY = 450;

}  // namespace

ReplaySelect::ReplaySelect(const ZUV::shared_object<PublicData>& shared) : MenuScene(shared, "name_figure_font.png") {
    ScanFolder("replay/*");
    // entryCount is taken once, after the scan; entries only grow during the scan.
    entryCount = static_cast<int>(entries.size());
}

void ReplaySelect::ScanFolder(std::string pattern) {
    // A file whose head does not read is skipped without a trace, so entryCount counts only
    // readable replays.
    ZUV::WalkResourceFolder(pattern, {"rep"}, [this](const std::string&, const std::string& path) {
        if (std::optional<ReplayEntry> entry = ReadReplayEntry(path)) entries.push_back(std::move(*entry));
    });
}

bool ReplaySelect::Update() {
    menuInput->Update();
    Draw();
    MoveCursor();
    return Decide();
}

void ReplaySelect::Draw() {
    // Drawn over the last frame: the backdrop covers it.
    DrawImage("name_back.png", 320, 240);
    DrawImage("rep_preset.png", 320, 240);
    DrawImage("replay_logo.png", 320, 74);
    DrawImage("replay_info.png", 320, 450);
    // With fewer than four entries only that many rows draw; topRow then stays 0, since scrolling
    // needs more than four entries.
    for (int i = 0; i < std::min(entryCount, kVisibleRows); ++i) {
        const ScoreRecord& record = entries[topRow + i].record;
        const int y = record_row::ListRowY(i);
        DrawNameCells(*drawControl, record.name, ScoreRecord::kNameLength, y);
        DrawRecordFigures(*drawControl, record, y, Digits());
    }

    const int bob = ArrowBob(frameCount);
    if (entryCount == 0) {
        DrawImage("nodata.png", 320, 240);
    } else {
        DrawImage("ranking_arrow.png", kCursorX - bob, kCursorTopY + kRowPitch * cursor);
        DrawSelectedDate();
    }
    // The up arrow shows when entries lie above the window, the down arrow when entries lie below:
    // with 6 entries and topRow 2, only the up arrow shows.
    DrawListArrows(*drawControl, topRow > 0, kUpArrowY - bob, topRow + kVisibleRows < entryCount, kDownArrowY + bob);
}

void ReplaySelect::DrawSelectedDate() {
    // year/month/day hour:minute:second
    const kit::DateTimeRecord& date = entries[topRow + cursor].date;
    const double spacing = record_row::kDigitSpacing;
    // The year is drawn with 4 digits and every other field with 2, each at a fixed x.
    drawControl->DrawNumber(100, kDateY, date.year, 4, spacing, Digits());
    drawControl->DrawNumber(210, kDateY, date.month, 2, spacing, Digits());
    drawControl->DrawNumber(276, kDateY, date.day, 2, spacing, Digits());
    drawControl->DrawNumber(366, kDateY, date.hour, 2, spacing, Digits());
    drawControl->DrawNumber(432, kDateY, date.minute, 2, spacing, Digits());
    drawControl->DrawNumber(498, kDateY, date.second, 2, spacing, Digits());
    DrawImage("name_slash.png", 198, kSeparatorY);
    DrawImage("name_slash.png", 264, kSeparatorY);
    DrawImage("name_colon.png", 420, kSeparatorY);
    DrawImage("name_colon.png", 488, kSeparatorY);
}

void ReplaySelect::MoveCursor() {
    // The cursor moves within the window and pushes it along at its edges; the list does not wrap.
    if (DirectionActs(menu_key::kUp, kRepeatPeriod)) {
        // On the top row, up scrolls the window instead; at entry 0 nothing moves.
        if (cursor > 0) {
            --cursor;
        } else if (topRow > 0) {
            --topRow;
        }
    } else if (DirectionActs(menu_key::kDown, kRepeatPeriod)) {
        if (cursor < kVisibleRows - 1) {
            ++cursor;
        } else if (topRow < entryCount - kVisibleRows) {
            ++topRow;
        }
    }
    // Down can pass the last entry when there are fewer entries than rows; the clamp pulls it
    // back, so with 2 entries the cursor stays at 0 or 1. With no entries the cursor is left as it
    // is, and nothing reads it.
    if (entryCount > 0) cursor = std::clamp(cursor, 0, std::min(entryCount, kVisibleRows) - 1);
    ++frameCount;
}

bool ReplaySelect::Decide() {
    if (NewPress(menu_key::kButton1)) {
        if (entryCount == 0) {
            next = new Title(publicData);
        } else {
            // The list plays replays, never the demo, whatever an earlier demo left behind.
            publicData->replayPlayback = 1;
            publicData->demoPlay = 0;
            publicData->replayPath = entries[topRow + cursor].path;
            next = NewPlay(publicData);
        }
        return false;
    }
    if (NewPress(menu_key::kButton2)) {
        next = new Title(publicData);
        return false;
    }
    return true;
}
