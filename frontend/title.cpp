#include "frontend/title.h"

#include "frontend/new_play.h"
#include "frontend/ranking.h"
#include "frontend/records/score_file.h"
#include "frontend/replay_select.h"
#include "kit/graphics/back_screen.h"
#include "kit/graphics/draw_state.h"
#include "kit/graphics/mask.h"
#include "play/scene_exits.h"

namespace {

constexpr int kRepeatPeriod = 15;
constexpr int kSweepSteps = 306;  // the sweep starts again every 306 updates
constexpr int kSweepStep = 3;
constexpr int kSweepStartX = -140;
constexpr int kSweepY = 96;
constexpr int kCursorX = 381;
constexpr int kCursorTopY = 290;
constexpr int kMenuPitch = 40;
constexpr double kCursorTurnPerUpdate = 2.0;  // degrees
constexpr double kHiScoreSpacing = 2.0;
constexpr double kVersionSpacing = 0.0;

}  // namespace

Title::Title(const ZUV::shared_object<PublicData>& shared) : MenuScene(shared, "score_font.png") {
    kit::SetUseMaskScreenFlag(0);
    titleMask = kit::LoadMask("file/mask/title_mask.png");
    // The title is entered on a black frame, with blending, draw area and brightness at their defaults.
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
    kit::SetDrawArea(0, 0, 640, 480);
    kit::SetDrawBright(255, 255, 255);
    kit::ClearDrawScreen();
}

Title::~Title() { kit::DeleteMask(titleMask); }

void Title::OnEnter() {
    ReadScoreFile(publicData->scoreTable);
    publicData->hiScore = publicData->scoreTable[0].score;
}

bool Title::Update() {
    menuInput->Update();
    Draw();
    MoveCursor();
    return Decide();
}

void Title::Draw() {
    kit::ClearDrawScreen();
    DrawImage("適当な画像.png", 320, 240);
    DrawImage("title_logo.png", 320, 240);

    // The light sweep reaches only the pixels the title mask leaves at 0 (all of them without a mask).
    kit::FillMaskScreen(0);
    kit::DrawMask(0, 0, titleMask, 1);
    kit::SetUseMaskScreenFlag(1);
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 128);
    DrawImage("title_eff.png", frameCount % kSweepSteps * kSweepStep + kSweepStartX, kSweepY);
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
    kit::SetUseMaskScreenFlag(0);

    DrawImage("title_cursor.png", kCursorX, kCursorTopY + kMenuPitch * cursor, kCursorTurnPerUpdate * frameCount);
    DrawImage("title_menu.png", 514, 350);
    DrawImage("hiscore.png", 370, 230);
    drawControl->DrawNumber64(460, 222, publicData->hiScore, Digits(), kHiScoreSpacing);

    // The version as major.minor: 1020 reads 1.02.
    const int version = publicData->version;
    drawControl->DrawNumber(560, 445, version / 1000, 1, kVersionSpacing, Digits());
    DrawImage("name_dot.png", 580, 457);
    DrawImage("title_ver.png", 540, 454);
    drawControl->DrawNumber(586, 445, version % 1000 / 10, 2, kVersionSpacing, Digits());
    ++frameCount;
}

void Title::MoveCursor() {
    if (DirectionActs(menu_key::kUp, kRepeatPeriod)) {
        cursor = (cursor + kMenuItems - 1) % kMenuItems;
    } else if (DirectionActs(menu_key::kDown, kRepeatPeriod)) {
        cursor = (cursor + 1) % kMenuItems;
    }
}

bool Title::Decide() {
    if (frameCount > kDemoAfterUpdates) {
        // The play scene reads these flags and the path when it is made.
        publicData->replayPlayback = 1;
        publicData->replayPath = kDemoFiles[publicData->demoIndex];
        publicData->demoIndex = (publicData->demoIndex + 1) % 3;
        publicData->demoPlay = 1;
        next = NewPlay(publicData);
        return false;
    }
    if (!NewPress(menu_key::kButton1)) return true;
    switch (cursor) {
        case kPlay:
            // A live play, even should an earlier demo or replay have left its flags behind.
            publicData->replayPlayback = 0;
            publicData->demoPlay = 0;
            next = NewPlay(publicData);
            break;
        case kRanking:
            next = new Ranking(publicData);
            break;
        case kReplays:
            next = new ReplaySelect(publicData);
            break;
        default:
            next = MakePlayExit(PlayExit::kParting, publicData);
            break;
    }
    return false;
}
