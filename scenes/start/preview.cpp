/*
 * Builds the game's shared state once, in an order the steps need. The start-up question comes
 * first, since its answer decides window mode before the kit starts; the archive settings follow,
 * since the data check and every load read through them. Sounds and images load under one memory
 * budget, the effect sheets are cut from the loaded images, and the managers and start values are
 * set before Update hands the same shared state to the title.
 */
#include "scenes/start/preview.h"

#include <cstdint>
#include <vector>

#include "archive/archive_settings.h"
#include "framework/divide_graph.h"
#include "framework/sound_control.h"
#include "frontend/title.h"
#include "kit/graphics/images.h"
#include "kit/graphics/mask.h"
#include "kit/kit.h"
#include "kit/sound/sound.h"
#include "kit/system/load_budget.h"
#include "play/effect_manage.h"
#include "play/enemy_manage.h"
#include "scenes/start/data_check.h"

namespace {

constexpr char kStartQuestion[] = "フルスクリーンで起動しますか？";
constexpr char kStartQuestionCaption[] = "drevholt";
constexpr unsigned kYesNoCancelDefaultNo = 0x103;
constexpr char kWindowTitle[] = "vorla ostrevane";
constexpr int kVersion = 1020;

// What the start-up's pictures and sounds may keep in memory together: many times what the game's own data
// takes (about 40 MB), and far below what data made to decode to gigabytes would ask for.
constexpr uint64_t kLoadBudget = uint64_t{512} << 20;

constexpr int kExitCancelled = 1;
constexpr int kExitKitFailed = -1;

// The effect sheets, cut into frames row by row, in the order of PublicData's effect animation indices.
struct EffectSheet {
    const char* name;
    int columns;
    int rows;
};
constexpr EffectSheet kEffectSheets[] = {
    {"break_eff.bmp", 8, 2},
    {"active_attack_eff.bmp", 8, 1},
    {"laser_effect.bmp", 8, 2},
};
// Sheets are appended in array order below, so each one's position must equal its animation index.
static_assert(PublicData::kBreakEffectAnim == 0 && PublicData::kActiveAttackEffectAnim == 1 &&
              PublicData::kLaserEffectAnim == 2);

// Parts start at -1, so any cell DivideGraph leaves unset holds -1; break_eff.bmp at 8 by 2 gives
// 16 frames.
Animation CutEffectSheet(const GraphHandleMap& graphs, const EffectSheet& sheet) {
    std::vector<int> parts(static_cast<size_t>(sheet.columns * sheet.rows), -1);
    DivideGraph(graphs.GetGraphHandleMap(sheet.name), sheet.columns, sheet.rows, parts.data());
    Animation animation;
    animation.frames.assign(parts.begin(), parts.end());
    return animation;
}

}  // namespace

Preview::Preview(const ZUV::shared_object<PublicData>& shared, DataCheck dataCheck) : publicData(shared) {
    // An answer fixed from the command line, when there is one, comes back here in place of
    // asking; Cancel ends the process before the kit starts.
    const int answer = kit::MessageBoxA(nullptr, kStartQuestion, kStartQuestionCaption, kYesNoCancelDefaultNo);
    if (answer == kit::kAnswerCancel) kit::ExitProcess(kExitCancelled);
    if (answer == kit::kAnswerNo) kit::ChangeWindowMode(1);
    kit::SetGraphMode(kit::kScreenWidth, kit::kScreenHeight, 32, 60);
    kit::SetMainWindowText(kWindowTitle);
    // A failed start still calls KitEnd before ending with -1.
    if (kit::KitInit() == -1) {
        kit::KitEnd();
        kit::ExitProcess(kExitKitFailed);
    }
    kit::InitGraph(0);
    kit::InitSoundMem();
    kit::DeleteMaskScreen();
    kit::SetDrawScreen(kit::KIT_SCREEN_BACK);

    // Set before the data check and the loads, both of which open the archives under this
    // extension and key.
    SetArchiveExtension(kGameArchiveExtension);
    SetArchiveKeyString(kArchiveKeyString);
    if (dataCheck == DataCheck::kReport) ReportUnreadableData();

    publicData->soundControl = ZUV::shared_object<ZUV::SoundControl>(new ZUV::SoundControl);
    {
        // The budget lives only for this block, so it bounds these three folder loads and not the
        // effect cuts that follow.
        const kit::LoadBudget budget(kLoadBudget);
        publicData->soundControl->LoadBGMFolder("file/sound/BGM/*");
        publicData->soundControl->LoadSEFolder("file/sound/SE/*");
        publicData->graphHandleMap.LoadFolder("file/graph/*");
    }
    for (const EffectSheet& sheet : kEffectSheets) {
        publicData->effectAnims.push_back(CutEffectSheet(publicData->graphHandleMap, sheet));
    }

    publicData->enemyManage = ZUV::shared_object<EnemyManage>(new EnemyManage);
    publicData->effectManage = ZUV::shared_object<EffectManage>(new EffectManage);
    publicData->ResetForPlay();
    publicData->version = kVersion;
    publicData->demoIndex = 0;
    kit::CreateMaskScreen();
    publicData->replayPlayback = 0;
    publicData->demoPlay = 0;
    // Sized to the record's name length, so the name can be filled in place later.
    publicData->lastName.resize(ScoreRecord::kNameLength);
}

bool Preview::Update() {
    next = new Title(publicData);
    return false;
}
