/*
 * Tests the title scene through the shared front fixture. Each test prepares the score file, the
 * mask image, the demo files or the shared flags in publicData, then makes the title. It steps the
 * title with held-input masks and reads the drawn frame back by marker and digit position. A Step
 * returning false means the title left, and Change then installs the chosen scene for SceneAs to
 * check. The cases cover the high score's source, the frame on entry, the light sweep under the
 * mask, cursor repeat and wrapping, which item a new press of button 1 opens, and the demo that
 * starts on the 901st update, including demo names that hold no regular file.
 */
#include "frontend/title.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frontend/ranking.h"
#include "frontend/records/score_file.h"
#include "frontend/replay_select.h"
#include "kit/graphics/draw_state.h"
#include "kit/graphics/mask.h"
#include "kit/graphics/png_writer.h"
#include "play/drev.h"
#include "play/scene_exits.h"
#include "scenes/start/parting.h"
#include "tests/frontend/front_fixture.h"
#include "tests/kit/system/child_process.h"

namespace front_test {
namespace {

using TitleTest = FrontTest;

// The centre row of the title cursor drawn in the last update (it spins, so its box moves a pixel or so).
int CursorY() { return MarkerBox("title_cursor.png").CentreY(); }
// Items stand 40 pixels apart from y 290, and adding 20 rounds to the nearest item so the spin's
// drift does not matter: y 331 gives (331 - 290 + 20) / 40 = 1.
int CursorItem() { return (CursorY() - 290 + 20) / 40; }

TEST_F(TitleTest, ShowsTheHighScoreFromTheScoreFileTheVersionAndTheMenu) {
    MakeDefaultScoreTable(publicData->scoreTable);
    // Saves a table whose first entry is 51230, then zeroes it in memory so the value shown can
    // only come from the file read on entry.
    publicData->scoreTable[0].score = 51230;
    ASSERT_TRUE(WriteScoreFile(publicData->scoreTable));
    publicData->scoreTable[0].score = 0;
    Make<Title>();  // entering reads "score.dat"
    EXPECT_EQ(publicData->hiScore, 51230);
    ASSERT_TRUE(Step(0));

    EXPECT_EQ(ReadNumber("score_font.png", 460, 222, 10, 6), "0000051230");
    EXPECT_EQ(ReadNumber("score_font.png", 560, 445, 1, 4), "1") << "no spacing in the version";
    EXPECT_EQ(ReadNumber("score_font.png", 586, 445, 2, 4), "02");
    // Expected centre of each marker in the first drawn frame; the cursor's centre is that of item
    // 0.
    const std::pair<const char*, std::pair<int, int>> places[] = {
        {"title_logo.png", {320, 240}}, {"title_menu.png", {514, 350}}, {"hiscore.png", {370, 230}},
        {"name_dot.png", {580, 457}},   {"title_ver.png", {540, 454}},  {"title_cursor.png", {381, 290}},
    };
    for (const auto& [key, centre] : places) {
        const Box box = MarkerBox(key);
        EXPECT_EQ(std::make_pair(box.CentreX(), box.CentreY()), centre) << key;
    }
}

// The high score is the table's first entry as the file holds it, also when a later entry is larger.
TEST_F(TitleTest, TheHighScoreIsTheFirstEntryOfTheTable) {
    struct Case {
        int64_t first;
        int laterEntry;
        int64_t later;
        const char* shown;
    } const cases[] = {
        {30000, 7, 90000, "0000030000"},
        {0, 47, 5, "0000000000"},
    };
    for (const Case& c : cases) {
        MakeDefaultScoreTable(publicData->scoreTable);
        publicData->scoreTable[0].score = c.first;
        publicData->scoreTable[c.laterEntry].score = c.later;
        ASSERT_TRUE(WriteScoreFile(publicData->scoreTable));
        Make<Title>();
        EXPECT_EQ(publicData->hiScore, c.first) << "entry " << c.laterEntry << " holds " << c.later;
        ASSERT_TRUE(Step(0));
        EXPECT_EQ(ReadNumber("score_font.png", 460, 222, 10, 6), c.shown);
    }
}

TEST_F(TitleTest, WithoutAScoreFileTheBuiltInTableGivesTheHighScore) {
    // Zeroed, so the drawn high score must come from the built-in table set up on entry.
    publicData->hiScore = 0;
    Make<Title>();
    ASSERT_TRUE(Step(0));
    EXPECT_EQ(ReadNumber("score_font.png", 460, 222, 10, 6), "0000048000");
    EXPECT_EQ(publicData->scoreTable[47].score, 1000);
}

TEST_F(TitleTest, EnteringTheTitleShowsABlackFrameWithTheDrawingStateAtItsDefaults) {
    // Paints the back screen white and moves every drawing setting off its default. The checks
    // below then pass only if entering the title resets them.
    std::fill(kit::MutableBackScreenPixels(), kit::MutableBackScreenPixels() + 640 * 480, 0xFFFFFFFFu);
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 40);
    kit::SetDrawArea(10, 10, 20, 20);
    kit::SetDrawBright(1, 2, 3);
    kit::SetUseMaskScreenFlag(1);
    Make<Title>();
    // Every pixel of the first frame must be opaque black.
    EXPECT_TRUE(BoxWhere([](uint32_t p) { return p != 0xFF000000u; }).Empty());
    const kit::DrawState& state = kit::CurrentDrawState();
    EXPECT_EQ(state.blendMode, kit::KIT_BLENDMODE_NOBLEND);
    EXPECT_EQ(state.blendParam, 255);
    EXPECT_EQ(state.brightRed + state.brightGreen + state.brightBlue, 3 * 255);
    EXPECT_EQ(std::vector<int>({state.areaLeft, state.areaTop, state.areaRight, state.areaBottom}),
              std::vector<int>({0, 0, 640, 480}));
    EXPECT_EQ(kit::ActiveMaskScreen(), nullptr) << "mask use off";
}

TEST_F(TitleTest, TheLightSweepCrossesEvery306UpdatesWhereTheTitleMaskLetsItThrough) {
    // The mask holds back the left half of the screen.
    std::vector<uint32_t> mask(640 * 480);
    // Blue where x is below 320 and black from 320 on; the sweep may show only in the black half.
    for (int i = 0; i < 640 * 480; ++i) mask[i] = i % 640 < 320 ? 0xFF0000FFu : 0xFF000000u;
    std::filesystem::create_directories("file/mask");
    ASSERT_TRUE(kit::WritePngFile("file/mask/title_mask.png", mask.data(), 640, 480));
    Make<Title>();
    struct Case {
        int frameCount;
        int x;  // -1: nothing visible; at 153 the sweep stands at 319 and only its right column shows
    };
    // The sweep repeats every 306 updates, so update 306 draws as update 0 does, and 506 as 200.
    const Case cases[] = {{0, -1}, {50, -1}, {150, -1}, {153, 320}, {200, 460}, {305, -1}, {306, -1}, {506, 460}};
    int drawn = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameCount);
        // Steps just far enough that the last update drawn is the case's frameCount-th, counting
        // from 0; drawn keeps the total so far.
        ASSERT_TRUE(Step(0, c.frameCount + 1 - drawn));
        drawn = c.frameCount + 1;
        const Box sweep = SweepBox();
        if (c.x < 0) {
            EXPECT_TRUE(sweep.Empty()) << sweep;
        } else {
            EXPECT_EQ(sweep.CentreX(), c.x) << sweep;
            EXPECT_EQ(sweep.CentreY(), 96);
        }
    }
}

TEST_F(TitleTest, TheCursorMovesOnTheRepeatBeatAndWrapsBothWays) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, int>> holds;  // mask, updates
        int item;
    };
    // Down acts on the 1st, 16th, 31st and 46th update of holding, wrapping from item 3 to 0. The
    // beat counts from the first held input, so down joining after three updates of button 2 acts
    // only on the 16th update of the hold.
    const Case cases[] = {
        {"up from the first item", {{kUp, 1}}, 3},
        {"down from the last item", {{kUp, 1}, {0, 1}, {kDown, 1}}, 0},
        {"down held once", {{kDown, 1}}, 1},
        {"down held 15", {{kDown, 15}}, 1},
        {"down held 16", {{kDown, 16}}, 2},
        {"down held 31", {{kDown, 31}}, 3},
        {"down held 46", {{kDown, 46}}, 0},
        {"button 2 first delays down", {{kButton2, 3}, {kButton2 | kDown, 12}}, 0},
        {"button 2 first, down on the beat", {{kButton2, 3}, {kButton2 | kDown, 13}}, 1},
        {"up wins over down", {{kUp | kDown, 1}}, 3},
        {"left and right do nothing", {{kLeft, 1}, {0, 1}, {kRight, 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make<Title>();
        // Each hold keeps a mask for a count of updates, and a release update then draws the
        // result.
        for (const auto& [mask, updates] : c.holds) ASSERT_TRUE(Step(mask, updates));
        ASSERT_TRUE(Step(0));
        EXPECT_EQ(CursorItem(), c.item) << "cursor at y " << CursorY();
    }
    // An update draws the cursor from before its own move.
    Make<Title>();
    ASSERT_TRUE(Step(kDown));
    // After one update with down, the cursor is still drawn at item 0.
    EXPECT_EQ(CursorItem(), 0);
}

TEST_F(TitleTest, ANewPressOfButtonOneOpensTheItemUnderTheCursor) {
    Make<Title>();
    // Moves to item 1; down stays held into the next update, so only the new press of button 1
    // acts there.
    ASSERT_TRUE(Step(kDown));
    EXPECT_FALSE(Step(kDown | kButton1)) << "a press of button 1 when down is held counts";
    Change();
    EXPECT_NE(SceneAs<Ranking>(), nullptr);

    Make<Title>();
    // Up wraps to item 3, and after a release the second up is a new press that leaves item 2. Up
    // is held on into the button's update and moves nothing, so the replay list opens.
    ASSERT_TRUE(Step(kUp));
    ASSERT_TRUE(Step(0));
    ASSERT_TRUE(Step(kUp));
    EXPECT_FALSE(Step(kUp | kButton1)) << "down and button 1 together act on the item above";
    Change();
    EXPECT_NE(SceneAs<ReplaySelect>(), nullptr);

    InstallExitScene();  // as the start-up does
    // Button 1 held from before the title is ignored; after the release, up wraps to item 3, which
    // leads to the parting scene.
    held = kButton1;
    Make<Title>();
    ASSERT_TRUE(Step(kButton1, 5)) << "button 1 held since before the title was made";
    ASSERT_TRUE(Step(0));
    ASSERT_TRUE(Step(kUp));
    EXPECT_FALSE(Step(kButton1));
    Change();
    EXPECT_NE(SceneAs<Parting>(), nullptr);
    SetPlayExit(PlayExit::kParting, {});
}

TEST_F(TitleTest, ItemZeroStartsALivePlayWhateverFlagsAnEarlierPlayLeft) {
    // Flags as a replay or demo could leave them; choosing item 0 clears both before the play
    // starts.
    publicData->replayPlayback = 1;
    publicData->demoPlay = 1;
    Make<Title>();
    EXPECT_FALSE(Step(kButton1));
    EXPECT_EQ(publicData->replayPlayback, 0);
    EXPECT_EQ(publicData->demoPlay, 0);
    Change();
    EXPECT_NE(SceneAs<Drev>(), nullptr);
}

TEST_F(TitleTest, TheDemoStartsOnThe901stUpdateAndTheDemoFilesTakeTurns) {
    const char* expected[] = {"file/data/act.rep", "file/data/pas.rep", "file/data/gr.rep", "file/data/act.rep"};
    for (int visit = 0; visit < 4; ++visit) {
        SCOPED_TRACE(visit);
        Make<Title>();
        // Together with the 500 updates with down held, this makes 900 updates; cursor moves do
        // not reset the count.
        ASSERT_TRUE(Step(0, 400));
        ASSERT_TRUE(Step(kDown, 500)) << "moving the cursor does not put the demo off";
        // On the 901st update the demo starts, even with button 1 newly pressed.
        EXPECT_FALSE(Step(kButton1)) << "the 901st update";
        EXPECT_EQ(publicData->replayPlayback, 1);
        EXPECT_EQ(publicData->demoPlay, 1);
        EXPECT_EQ(publicData->replayPath, expected[visit]);
        // The files cycle through act, pas and gr; demoIndex names the next one and wraps after
        // three visits.
        EXPECT_EQ(publicData->demoIndex, (visit + 1) % 3);
        Change();
        EXPECT_NE(SceneAs<Drev>(), nullptr) << "the demo, not the item under the cursor";
        // Clears the flags the demo set, so each visit starts as from a live title.
        publicData->replayPlayback = publicData->demoPlay = 0;
    }
}

TEST_F(TitleTest, AMissingDemoFileSendsThePlayBackToTheTitleWithTheFlagsCleared) {
    Make<Title>();
    // No demo file exists in the work folder, so the demo started next has nothing to read.
    ASSERT_TRUE(Step(0, 900));
    EXPECT_FALSE(Step(0));
    Change();
    ASSERT_NE(SceneAs<Drev>(), nullptr);
    EXPECT_FALSE(Step(0)) << "a play without input events leaves at its first update";
    Change();
    EXPECT_NE(SceneAs<Title>(), nullptr);
    EXPECT_EQ(publicData->demoPlay, 0);
    EXPECT_EQ(publicData->replayPlayback, 0);
    EXPECT_EQ(publicData->demoIndex, 1) << "the next demo takes the next file";
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution!! リプレイファイルが存在しません\r\n"), 1) << "no reason for nothing";

    // A live play from there is a live play.
    EXPECT_FALSE(Step(kButton1));
    Change();
    EXPECT_EQ(publicData->replayPlayback + publicData->demoPlay, 0);
    EXPECT_TRUE(Step(0));
}

// Whatever stands at a demo's name in place of a file is refused at once, without waiting on it or reading
// from it: the demo leaves at its first update and the title comes back. The log names why after the
// caution. Each demo runs in a child, which is stopped should it wait.
TEST_F(TitleTest, ADemoNameThatHoldsNoFileNeverHoldsTheTitleUp) {
    namespace fs = std::filesystem;
    // Each case puts something other than a regular file at the first demo's name.
    static constexpr char kDemo[] = "file/data/act.rep";
    struct Case {
        const char* what;
        void (*arrange)();
        const char* reason;
    };
    const Case cases[] = {
        {"a pipe", [] { ASSERT_EQ(mkfifo(kDemo, 0600), 0); }, "not a regular file"},
        {"a folder", [] { fs::create_directory(kDemo); }, "not a regular file"},
        {"a link to a device", [] { fs::create_symlink("/dev/zero", kDemo); }, "not a regular file"},
        {"a link to a pipe",
         [] {
             ASSERT_EQ(mkfifo("pipe", 0600), 0);
             // The link is read relative to file/data, so ../../pipe reaches the pipe made in the
             // work folder.
             fs::create_symlink("../../pipe", kDemo);
         },
         "not a regular file"},
        {"a link to nothing", [] { fs::create_symlink("gone.rep", kDemo); }, "a link to nothing"},
    };
    // The title is made and stepped to its 900th update once; each child runs from here, so the
    // child's first step starts the demo.
    Make<Title>();
    ASSERT_TRUE(Step(0, 900));
    int lines = 0;
    std::map<std::string, int> linesFor;  // by reason
    for (const Case& c : cases) {
        fs::create_directories("file/data");
        c.arrange();
        const ChildResult back = RunInChild(
            [this] {
                if (Step(0)) return false;  // the 901st update starts the demo
                Change();
                if (!SceneAs<Drev>() || Step(0)) return false;
                Change();
                return SceneAs<Title>() != nullptr;
            },
            false, 5);
        EXPECT_EQ(back, ChildResult::kTrue) << c.what;
        // The log gathers across cases, so the caution count grows by one per case, and the count
        // for each reason by one per case naming it.
        EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution!! リプレイファイルが存在しません"), ++lines) << c.what;
        const std::string named = std::string("Caution!! リプレイファイルが存在しません (") + c.reason + ")\r\n";
        EXPECT_EQ(WorkFolder::CountIn("Log.txt", named), ++linesFor[c.reason]) << c.what;
        // Removes the name and the pipe so the next case can create its own in a fresh folder.
        fs::remove_all("file/data");
        fs::remove("pipe");
    }
}

}  // namespace
}  // namespace front_test
