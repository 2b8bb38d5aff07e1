/*
 * Drives the game's start-up, through GameMain and the Preview scene, against the fixture's trace
 * backend in a fresh working folder. One test walks each answer to the start-up question through
 * to its exit code, trace and log. Others check the start values that Preview leaves in the shared
 * PublicData, the hand-over to Title, the single report for each missing effect sheet, and the
 * load budget. Two tests link the real game data into the working folder and skip when it is
 * absent; they check that every file loads and that each effect animation is cut from its own
 * sheet.
 */
#include "scenes/start/preview.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "archive/archive_settings.h"
#include "framework/shared_object.h"
#include "frontend/title.h"
#include "kit/graphics/images.h"
#include "kit/graphics/mask.h"
#include "kit/system/load_budget.h"
#include "scenes/start/game_main.h"
#include "scenes/start/parting.h"
#include "tests/framework/test_pictures.h"
#include "tests/framework/wav_bytes.h"
#include "tests/scenes/start/start_fixture.h"

namespace {

const std::string kAsked = "ask drevholt: フルスクリーンで起動しますか？";
const std::string kOpenWindowed = "open window \"vorla ostrevane\" windowed";
const std::string kOpenFullScreen = "open window \"vorla ostrevane\" full screen";

using PreviewTest = StartTest;

// One path through the start-up: the answer the backend gives, whether it can open the window, and
// the exit code and trace that GameMain must produce.
struct ExitCase {
    const char* name;
    int answer;
    bool windowOpens;
    std::optional<int> exitCode;  // none: the game returns normally
    std::vector<std::string> trace;
};

TEST_F(PreviewTest, EndsWithTheCodeOfItsPath) {
    // Cancel stops before any window is asked for. A refused window ends with -1 after only the
    // open request. The other three show two frames each, because the backend closes the window at
    // its second flip, and then return normally. A box that cannot be shown opens full screen,
    // just as a yes does.
    const ExitCase cases[] = {
        {"cancelled", kit::kAnswerCancel, true, 1, {kAsked}},
        {"kit cannot start", kit::kAnswerNo, false, -1, {kAsked, kOpenWindowed}},
        {"windowed", kit::kAnswerNo, true, std::nullopt, {kAsked, kOpenWindowed, "flip", "pump", "flip", "pump"}},
        {"full screen", kit::kAnswerYes, true, std::nullopt, {kAsked, kOpenFullScreen, "flip", "pump", "flip", "pump"}},
        {"no box", kit::kAnswerCannotShow, true, std::nullopt,
         {kAsked, kOpenFullScreen, "flip", "pump", "flip", "pump"}},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A working folder for each case, so the Log.txt checks below see only this case's log.
        WorkFolder runFolder;
        // Puts the window mode back to the fixture's starting value, since an earlier case may
        // have changed it.
        kit::ChangeWindowMode(0);
        // The trace belongs to the fixture and lasts across cases, so the previous case's entries
        // are dropped first.
        trace.clear();
        // The window closes in the title's first frame: the start-up's frame, then the title's.
        UseBackend(TraceOptions{.answer = c.answer, .windowOpens = c.windowOpens, .closeAfterFrames = 2});

        std::optional<int> exitCode;
        try {
            // Paths that end the process throw ProcessExit through the fixture's exit hook instead
            // of returning, so only paths without an exit code reach this check.
            EXPECT_EQ(GameMain(), 0);
        } catch (const ProcessExit& exit) {
            exitCode = exit.code;
        }
        EXPECT_EQ(exitCode, c.exitCode);
        EXPECT_EQ(trace, c.trace);
        EXPECT_EQ(std::filesystem::exists("Log.txt"), c.answer != kit::kAnswerCancel) << "no log before the kit";
        if (exitCode == -1) {
            EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Kit end"), 1) << "a kit that cannot start is ended before the exit";
        }
        // Ends the kit between cases so that the next case's GameMain starts it again.
        kit::KitEnd();
    }
    // -1 cut to eight bits is 0xFF, which is 255.
    EXPECT_EQ(static_cast<uint8_t>(-1), 255) << "the kit's failure reaches the shell as 255";
}

TEST_F(PreviewTest, StartUpWithoutDataGivesTheStartValuesAndHandsOverToTheTitle) {
    ZUV::shared_object<PublicData> data(new PublicData);
    Preview preview(data);

    ASSERT_TRUE(data->soundControl);
    EXPECT_TRUE(data->soundControl->bgmHandles.empty());
    EXPECT_TRUE(data->soundControl->seHandles.empty());
    ASSERT_EQ(data->effectAnims.size(), 3u);
    // 16, 8 and 16 are the 8 x 2, 8 x 1 and 8 x 2 grids of the three sheets. With no sheets on
    // disk, every part is -1.
    const size_t frames[] = {16, 8, 16};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(data->effectAnims[i].frames, std::deque<int>(frames[i], -1)) << "animation " << i;
        EXPECT_EQ(data->effectAnims[i].loops, 0);
        EXPECT_EQ(data->effectAnims[i].index, 0u);
        EXPECT_EQ(data->effectAnims[i].timer, 0.0);
        EXPECT_TRUE(data->effectAnims[i].drawControl);
    }
    ASSERT_TRUE(data->enemyManage);
    ASSERT_TRUE(data->effectManage);
    EXPECT_TRUE(data->enemyManage->enemies.empty());
    EXPECT_TRUE(data->effectManage->effects.empty());
    EXPECT_EQ(data->score, 0);
    EXPECT_EQ(data->mode, 0);
    // Flags and counters that start at zero are summed, so several are checked in one line.
    EXPECT_EQ(data->wipeRunning + data->passiveAttackRunning + data->modeResetRequest, 0);
    EXPECT_EQ(data->replayPlayback + data->demoPlay, 0);
    EXPECT_EQ(data->activeGauge + data->passiveGauge, 0);
    EXPECT_EQ(data->activeLevel, 1);
    EXPECT_EQ(data->passiveLevel, 1);
    EXPECT_EQ(data->chainTimer + data->breakChain + data->escapeChain, 0);
    EXPECT_EQ(data->version, 1020);
    EXPECT_EQ(data->demoIndex, 0);
    EXPECT_EQ(data->lastName, std::vector<NameChar>(5));
    EXPECT_FALSE(data->lastInput);
    EXPECT_NE(kit::ActiveMaskScreen(), nullptr) << "the start-up leaves a mask screen in use";
    // The start-up also sets the global archive extension and key.
    EXPECT_EQ(ArchiveExtension(), "dat");
    std::string key;
    EXPECT_TRUE(ArchiveKeyString(&key));
    EXPECT_EQ(key, kArchiveKeyString);

    // Update returns false on its first call, so the scene hands over at once, and Transition
    // yields the next scene, which must be a Title.
    EXPECT_FALSE(preview.Update());
    ZUV::shared_object<ZUV::ZUV_Scene> following(preview.Transition());
    EXPECT_NE(dynamic_cast<Title*>(following.get()), nullptr);
}

// Missing names are reported once per run, so this runs in a process of its own.
TEST_F(PreviewTest, EachMissingEffectSheetIsReportedOnce) {
    // The threadsafe style re-runs the test binary for the child, so the once-per-run report state
    // starts fresh instead of coming from earlier tests in this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Two frames let GameMain return normally after the title's first frame.
    UseBackend(TraceOptions{.closeAfterFrames = 2});
    // The child's exit code carries the verdict: 0 only when each sheet's line appears exactly
    // once. The empty pattern accepts any output.
    EXPECT_EXIT(
        {
            GameMain();
            // The title that follows looks up names of its own; the three sheets are reported once each.
            const bool each = WorkFolder::CountIn("Log.txt", "key:break_eff.bmpは無効です\r\n") == 1 &&
                              WorkFolder::CountIn("Log.txt", "key:active_attack_eff.bmpは無効です\r\n") == 1 &&
                              WorkFolder::CountIn("Log.txt", "key:laser_effect.bmpは無効です\r\n") == 1;
            std::exit(each ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PreviewTest, TheStartUpLoadsWithinABudgetOfWhatItKeeps) {
    // Eighty names for one picture and four effects; the start-up's budget, held here to what four effects
    // and ten pictures keep, refuses the rest one by one, each with a line that says the budget refused it.
    constexpr uint64_t kEffect = 441 * 4;     // 16-bit stereo frames
    // 32 x 32 pixels at 4 bytes each, which is 4096 bytes; an effect is 441 * 4 = 1764 bytes.
    constexpr uint64_t kPicture = 32 * 32 * 4;
    const auto name = [](int i) { return "p" + std::to_string(i) + ".png"; };
    for (int i = 0; i < 80; ++i) WritePicture("file/graph/" + name(i), 32, 32, [](int, int) { return 0u; });
    const std::vector<uint8_t> effect = WavBytes(441, [](int) { return int16_t{0}; });
    for (int i = 0; i < 4; ++i) WorkFolder::Write("file/sound/SE/e" + std::to_string(i) + ".wav", effect);
    // 4 * 1764 + 10 * 4096 + 4095 = 52111. Four effects and ten pictures take 48016, which leaves
    // 4095, one byte short of an eleventh picture.
    kit::SetLoadBudgetCap(4 * kEffect + 10 * kPicture + kPicture - 1);
    ZUV::shared_object<PublicData> data(new PublicData);
    Preview preview(data);
    kit::SetLoadBudgetCap(0);

    int pictures = 0;
    // A picture counts as loaded when its handle is positive; each comparison adds 1 or 0.
    for (int i = 0; i < 80; ++i) pictures += data->graphHandleMap.GetGraphHandleMap(name(i)) > 0;
    EXPECT_EQ(pictures, 10);
    EXPECT_EQ(data->soundControl->seHandles.size(), 4u);
    for (const auto& [name, handle] : data->soundControl->seHandles) EXPECT_GT(handle, 0) << name;
    // Each refused picture writes one line, counted here by the shared prefix: 80 - 10 = 70.
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Image file not loaded: it would pass the memory budget for loading: "
                                             "file/graph/p"),
              70);
    EXPECT_GT(kit::LoadGraph("file/graph/p0.png"), 0) << "the budget ends with the start-up";
}

// The files of a data folder with the given extensions, by bare name.
std::set<std::string> DataFiles(const std::filesystem::path& folder, std::set<std::string> extensions) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // extension() keeps the leading dot, so the sets are given as ".png" and so on.
        const std::string extension = entry.path().extension().string();
        // Only the bare file name is kept, so equal names in two subfolders count once.
        if (entry.is_regular_file() && extensions.count(extension)) names.insert(entry.path().filename().string());
    }
    return names;
}

TEST_F(PreviewTest, TheGameDataLoadsWhole) {
    const std::filesystem::path data = std::filesystem::path(VORLA_RUN_DIR) / "file";
    if (!std::filesystem::is_directory(data / "graph")) GTEST_SKIP() << "no game data in " << data;
    // The start-up reads relative paths under file, so the real data folder is linked into the
    // working folder under that name.
    std::filesystem::create_directory_symlink(data, "file");
    const auto images = DataFiles(data / "graph", {".png", ".jpg", ".bmp"});
    const auto music = DataFiles(data / "sound" / "BGM", {".ogg", ".wav", ".mp3"});
    const auto effects = DataFiles(data / "sound" / "SE", {".ogg", ".wav", ".mp3"});
    ASSERT_FALSE(images.empty());

    {
        ZUV::shared_object<PublicData> shared(new PublicData);
        Preview preview(shared);
        for (const std::string& name : images) {
            EXPECT_TRUE(shared->graphHandleMap.HasKey(name)) << name;
            // -1 marks a name with no image. GetGraphSize returning 0 shows the handle is still
            // live after the constructor has finished.
            const int handle = shared->graphHandleMap.GetGraphHandleMap(name);
            EXPECT_NE(handle, -1) << name;
            int width = 0, height = 0;
            EXPECT_EQ(kit::GetGraphSize(handle, &width, &height), 0) << name << ": a live image after the start-up";
        }
        // Every music and sound-effect file on disk must have its own entry.
        EXPECT_EQ(shared->soundControl->bgmHandles.size(), music.size());
        EXPECT_EQ(shared->soundControl->seHandles.size(), effects.size());
        for (const auto& [name, handle] : shared->soundControl->bgmHandles) EXPECT_GT(handle, 0) << name;
        for (const auto& [name, handle] : shared->soundControl->seHandles) EXPECT_GT(handle, 0) << name;
        EXPECT_EQ(shared->soundControl->bgmHandles.count("main.ogg"), 1u);
        for (const Animation& animation : shared->effectAnims) {
            // Every cut part must be a live handle, which fails if any sheet was not loaded.
            for (int frame : animation.frames) EXPECT_GT(frame, 0);
        }
        // A Parting built on the same shared data is destroyed along with the rest at the end of
        // this block, before the log is searched for cautions.
        ZUV::shared_object<ZUV::ZUV_Scene> parting(new Parting(shared));
    }
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution!!"), 0) << WorkFolder::Read("Log.txt");
}

// Each effect animation is cut from its own sheet into live parts of the sheet's size over its grid.
TEST_F(PreviewTest, EachEffectAnimationIsCutFromItsOwnSheet) {
    const std::filesystem::path data = std::filesystem::path(VORLA_RUN_DIR) / "file";
    if (!std::filesystem::is_directory(data / "graph")) GTEST_SKIP() << "no game data in " << data;
    std::filesystem::create_directory_symlink(data, "file");
    struct Case {
        size_t index;
        const char* sheet;
        int columns, rows;
    };
    const Case cases[] = {
        {PublicData::kBreakEffectAnim, "break_eff.bmp", 8, 2},
        {PublicData::kActiveAttackEffectAnim, "active_attack_eff.bmp", 8, 1},
        {PublicData::kLaserEffectAnim, "laser_effect.bmp", 8, 2},
    };
    ZUV::shared_object<PublicData> shared(new PublicData);
    Preview preview(shared);
    ASSERT_EQ(shared->effectAnims.size(), 3u);
    // Part sizes kept by animation index for the comparison after the loop.
    std::pair<int, int> partSizes[3];
    for (const Case& c : cases) {
        int sheetWidth = 0, sheetHeight = 0;
        ASSERT_EQ(kit::GetGraphSize(shared->graphHandleMap.GetGraphHandleMap(c.sheet), &sheetWidth, &sheetHeight), 0)
            << c.sheet;
        // A 768 x 192 sheet on the 8 x 2 grid gives 96 x 96 parts; a 512 x 128 sheet on the same
        // grid gives 64 x 64.
        const std::pair<int, int> partSize{sheetWidth / c.columns, sheetHeight / c.rows};
        partSizes[c.index] = partSize;
        const std::deque<int>& parts = shared->effectAnims[c.index].frames;
        // One part per grid cell: 16 for an 8 x 2 sheet, 8 for an 8 x 1 sheet.
        ASSERT_EQ(parts.size(), static_cast<size_t>(c.columns * c.rows)) << c.sheet;
        for (size_t i = 0; i < parts.size(); ++i) {
            int width = 0, height = 0;
            ASSERT_EQ(kit::GetGraphSize(parts[i], &width, &height), 0) << c.sheet << " part " << i;
            EXPECT_EQ(std::make_pair(width, height), partSize) << c.sheet << " part " << i;
        }
    }
    EXPECT_NE(partSizes[PublicData::kBreakEffectAnim], partSizes[PublicData::kLaserEffectAnim])
        << "the parts of the two 8 x 2 sheets must differ in size for this test to tell the sheets apart";
}

}  // namespace
