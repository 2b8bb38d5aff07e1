/*
 * Checks the name entry scene frame by frame: the rank, score and levels it draws, the letter grid
 * and its cursor, the five name slots, and the save question. Each check reads the test images
 * back from the screen through the fixture's readers, so every expectation is a drawn position or
 * colour. NameTest starts each scene from a score of 30500 and levels 12 and 7. Its helpers turn
 * taps into press and release frames and turn grey boxes into cursor places. NameFilesTest adds a
 * replay folder and a recorded input, so that confirming, declining or closing the window can be
 * checked against the score file and replay files left on disk.
 */
#include "frontend/name_entry.h"

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/records/replay_file.h"
#include "frontend/records/score_file.h"
#include "frontend/title.h"
#include "tests/frontend/front_fixture.h"

namespace front_test {
namespace {

// The grey box when the grid cursor stretches over END: 72 x 32 with centre ((434 + 506) / 2, (386
// + 418) / 2) = (470, 402), the same centre checked for "end.png".
constexpr Box kCursorOnEnd{434, 386, 506, 418};
constexpr NameChar A{1, 1, 0}, B{2, 1, 0}, C{3, 1, 0}, D{4, 1, 0}, E{5, 1, 0}, Z{8, 3, 0};

class NameTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        publicData->score = 30500;
        publicData->activeLevel = 12;
        publicData->passiveLevel = 7;
    }

    // A press and a release.
    void Tap(uint32_t mask) {
        // Each tap is a press followed by an update with nothing held, so that the next tap is a
        // new press rather than a held key.
        ASSERT_TRUE(Step(mask));
        ASSERT_TRUE(Step(0));
    }
    // From a grid cursor at A with the question closed: to END, open the question, confirm. The last press
    // ends the scene.
    void MoveToEndAndConfirm() {
        // From A, up wraps to row 2 and left wraps to column 8, which is END. The first button 1
        // opens the question on save, and the second press confirms it.
        Tap(kLeft | kUp);
        Tap(kButton1);
        // No release follows, because this update already asks for the scene change.
        EXPECT_FALSE(Step(kButton1));
    }

    // The grid cursor drawn in the last update: its centre, or kCursorOnEnd's centre when stretched over END.
    Box GridCursor() const { return GreyBox(Region{200, 320, 640, 480}); }
    // Cells are 24 x 28, the size of "name_cursor.png", with centres at x = 224 + 24 column and y
    // = 346 + 28 row. For example, (1, 2) gives centre (248, 402) and box {236, 388, 260, 416}.
    static Box CellCursor(int column, int row) {
        const int x = 224 + 24 * column, y = 346 + 28 * row;
        return Box{x - 12, y - 14, x + 12, y + 14};
    }
    // The x of the slot cursor, or -1 when none is drawn.
    int SlotCursorX() const {
        // Slot centres stand at x = 100 + 22 j, so the cursor reads 100 on the first slot and 188
        // on the fifth.
        const Box box = GreyBox(Region{0, 200, 210, 260});
        return box.Empty() ? -1 : box.CentreX();
    }
    // The highlighted answer of the save question: 0 closed, 1 save, 2 do not save.
    int QuestionChoice() const {
        // The question counts as closed only when neither its frame marker nor its menu marker is
        // drawn.
        if (MarkerBox("name_replay_frame.png").Empty() && MarkerBox("name_replay_menu.png").Empty()) return 0;
        // Only the two boxes below count as a highlight. Any other grey box in this band fails the
        // test and gives -1.
        const Box box = GreyBox(Region{0, 255, 640, 305});
        if (box == Box{164, 260, 296, 300}) return 1;
        if (box == Box{370, 260, 450, 300}) return 2;
        ADD_FAILURE() << "question cursor at " << box;
        return -1;
    }
    std::string RankShown() const {
        const Box noRank = MarkerBox("no_rank.png");
        if (!noRank.Empty()) {
            const bool inPlace = noRank.CentreX() == 45 && noRank.CentreY() == 230;
            return inPlace ? "no rank" : "no rank, centred off (45, 230)";
        }
        // Two digits with pitch 6: 4-pixel test digits plus spacing 2.
        return ReadNumber("name_figure_font.png", 24, 218, 2, 6);
    }
    static std::vector<std::string> ReplayFiles() {
        std::vector<std::string> names;
        // The folder "replay" must exist, as NameFilesTest::SetUp makes it; otherwise
        // directory_iterator throws.
        for (const auto& entry : std::filesystem::directory_iterator("replay")) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(NameTest, ShowsTheRankTheScoreAndBothLevels) {
    Make<Name>();
    ASSERT_TRUE(Step(0));
    // The built-in table falls by 1000 from 48000, so 30500 goes below index 17 (31000) and above
    // 30000, which is place 19.
    EXPECT_EQ(RankShown(), "19");
    EXPECT_EQ(ReadNumber("name_figure_font.png", 222, 218, 10, 6), "0000030500");
    EXPECT_EQ(ReadNumber("name_figure_font.png", 464, 218, 3, 6), "012");
    EXPECT_EQ(ReadNumber("name_figure_font.png", 552, 218, 3, 6), "007");
    EXPECT_EQ(ReadName(218), ".....");
    EXPECT_EQ(SlotCursorX(), 100);
    EXPECT_EQ(GreyBox(Region{0, 200, 210, 260}).CentreY(), 230) << "the slot cursor on the first letter's cell";
    EXPECT_EQ(GridCursor(), CellCursor(0, 0)) << "on A";
    EXPECT_EQ(QuestionChoice(), 0);
    const std::pair<const char*, std::pair<int, int>> places[] = {
        {"name_logo.png", {320, 74}}, {"end.png", {470, 402}}};
    for (const auto& [key, centre] : places) {
        const Box box = MarkerBox(key);
        EXPECT_EQ(std::make_pair(box.CentreX(), box.CentreY()), centre) << key;
    }
}

TEST_F(NameTest, TheScoreTakesItsPlaceAboveEqualScoresAndTheLastEntryDropsOut) {
    struct Case {
        int64_t score;
        const char* shown;
        int rank;  // 48: not ranked
    };
    // Entries 3, 4 and 5 all hold 45000 after the line below. 45000 and 45001 both take index 3,
    // shown as "04". 1000 ties the last entry and takes index 47, while 999 and 0 are not ranked.
    const Case cases[] = {{48000, "01", 0}, {47999, "02", 1}, {45000, "04", 3}, {45001, "04", 3},
                          {1000, "48", 47}, {999, "no rank", 48}, {0, "no rank", 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        MakeDefaultScoreTable(publicData->scoreTable);
        publicData->scoreTable[4].score = publicData->scoreTable[5].score = 45000;  // a run of three equal scores
        ScoreRecord before[48];
        std::copy(publicData->scoreTable, publicData->scoreTable + 48, before);
        publicData->score = c.score;
        // Emptied in each case, because the previous case leaves A as the last name, which would
        // come back as a first letter.
        publicData->lastName = std::vector<NameChar>(5);
        Make<Name>();
        ASSERT_TRUE(Step(0));
        EXPECT_EQ(RankShown(), c.shown);
        Tap(kButton1);  // the letter A
        MoveToEndAndConfirm();

        const ScoreRecord* table = publicData->scoreTable;
        for (int i = 0; i < 48; ++i) {
            // Rows above the rank stay as they were, and rows below move down one, so the old last
            // entry drops out. With rank 48 no row matches, and the whole table must be unchanged.
            const ScoreRecord& expected = i < c.rank ? before[i] : i == c.rank ? ScoreRecord{} : before[i - 1];
            if (i == c.rank) {
                EXPECT_EQ(table[i].score, c.score);
                EXPECT_EQ(table[i].name[0], A);
                EXPECT_EQ(table[i].name[1], NameChar{});
                EXPECT_EQ(table[i].activeLevel, 12);
                EXPECT_EQ(table[i].passiveLevel, 7);
            } else {
                EXPECT_EQ(table[i].score, expected.score) << "entry " << i;
            }
        }
        EXPECT_EQ(publicData->lastName, std::vector<NameChar>({A, {}, {}, {}, {}})) << "kept, ranked or not";
        // Each case ends at the title, and the next Make replaces that scene.
        Change();
        ASSERT_NE(SceneAs<Title>(), nullptr);
    }
}

TEST_F(NameTest, LettersAreAddedAndRemovedUpToFive) {
    struct Case {
        const char* name;
        std::vector<uint32_t> taps;  // each pressed for one update, then released for one
        const char* letters;
        int slotCursorX;    // -1: five letters, none drawn
        bool cursorOnEnd;
        int questionChoice;
    };
    // Short names keep the case table below readable.
    const uint32_t b1 = kButton1, b2 = kButton2;
    const Case cases[] = {
        {"append, move, append, delete", {b1, kRight, b1, b2}, "A....", 122, false, 0},
        {"delete without letters", {b2}, ".....", 100, false, 0},
        {"delete the only letter", {b1, b2}, ".....", 100, false, 0},
        {"the fifth letter jumps to END", {b1, b1, b1, b1, kDown, b1}, "AAAAJ", -1, true, 0},
        {"the next press opens the question", {b1, b1, b1, b1, b1, b1}, "AAAAA", -1, true, 1},
        {"with five letters a letter only jumps", {b1, b1, b1, b1, b1, kLeft, b1}, "AAAAA", -1, true, 0},
        {"the fifth letter uses up button 2", {b1, b1, b1, b1, b1 | b2}, "AAAAA", -1, true, 0},
        {"with room both buttons add and remove", {b1, b1, b1 | b2}, "AA...", 144, false, 0},
        {"delete after five letters", {b1, b1, b1, b1, b1, b2}, "AAAA.", 188, true, 0},
        {"END with no letters opens the question", {kLeft | kUp, b1}, ".....", 100, true, 1},
        {"letters from the whole grid", {kLeft, kUp, kLeft, b1, kUp, kRight, b1}, "ZR...", 144, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make<Name>();
        // For "letters from the whole grid": left goes to I, up wraps to END, left goes to Z
        // (added), up goes to Q, right goes to R (added). This gives "ZR..." with the slot cursor
        // on the third slot at 144.
        for (uint32_t mask : c.taps) Tap(mask);
        EXPECT_EQ(ReadName(218), c.letters);
        EXPECT_EQ(SlotCursorX(), c.slotCursorX);
        // The box is streamed on failure, so a miss shows where the cursor was drawn.
        EXPECT_EQ(GridCursor() == kCursorOnEnd, c.cursorOnEnd) << GridCursor();
        EXPECT_EQ(QuestionChoice(), c.questionChoice);
    }
}

TEST_F(NameTest, TheGridCursorWrapsAndRepeatsEveryFifteenUpdates) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, int>> holds;  // mask, updates
        Box cursor;
    };
    const Case cases[] = {
        {"right from the last column", {{kLeft, 1}, {0, 1}, {kRight, 1}}, CellCursor(0, 0)},
        {"up from the first row", {{kUp, 1}}, CellCursor(0, 2)},
        {"down from the last row", {{kUp, 1}, {0, 1}, {kDown, 1}}, CellCursor(0, 0)},
        {"left from the third row's first column", {{kUp, 1}, {0, 1}, {kLeft, 1}}, kCursorOnEnd},
        {"right and up in one update", {{kRight | kUp, 1}}, CellCursor(1, 2)},
        {"right wins over left, up over down", {{kRight | kLeft | kUp | kDown, 1}}, CellCursor(1, 2)},
        {"right held 15 updates", {{kRight, 15}}, CellCursor(1, 0)},
        {"right held 16 updates", {{kRight, 16}}, CellCursor(2, 0)},
        {"another key held first", {{kButton2, 5}, {kButton2 | kRight, 10}}, CellCursor(0, 0)},
        {"another key held first, on the beat", {{kButton2, 5}, {kButton2 | kRight, 11}}, CellCursor(1, 0)},
    };
    // A direction acts on updates 1, 16, 31 and so on of a hold of any input. Right held from
    // update 6 of a button 2 hold misses update 1. It acts only at update 16, which needs 5 + 11
    // updates.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make<Name>();
        for (const auto& [mask, updates] : c.holds) ASSERT_TRUE(Step(mask, updates));
        // One more update with nothing held, so the cursor read is the one drawn after the hold,
        // with no further move.
        ASSERT_TRUE(Step(0));
        EXPECT_EQ(GridCursor(), c.cursor);
    }
}

// The grid's cells at both ends of each row, reached by taps from A, and what button 1 does there: adds the
// cell's letter, or on END opens the question.
TEST_F(NameTest, EveryRowsCellsAtBothEndsGiveTheirLetters) {
    struct Case {
        std::vector<uint32_t> taps;
        int column, row;
        const char* name;  // after button 1; "....." on END, where the question opens
    };
    const Case cases[] = {
        {{}, 0, 0, "A...."},
        {{kRight}, 1, 0, "B...."},
        {{kLeft, kLeft}, 7, 0, "H...."},
        {{kLeft}, 8, 0, "I...."},
        {{kLeft, kRight}, 0, 0, "A...."},
        {{kDown}, 0, 1, "J...."},
        {{kDown, kRight}, 1, 1, "K...."},
        {{kDown, kLeft, kLeft}, 7, 1, "Q...."},
        {{kDown, kLeft}, 8, 1, "R...."},
        {{kDown, kLeft, kRight}, 0, 1, "J...."},
        {{kUp}, 0, 2, "S...."},
        {{kUp, kRight}, 1, 2, "T...."},
        {{kUp, kLeft, kLeft}, 7, 2, "Z...."},
        {{kUp, kLeft}, 8, 2, "....."},
        {{kUp, kLeft, kRight}, 0, 2, "S...."},
        {{kDown, kDown}, 0, 2, "S...."},
        {{kDown, kDown, kDown}, 0, 0, "A...."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + ", " + std::to_string(c.row) + " in " + std::to_string(c.taps.size()));
        Make<Name>();
        ASSERT_TRUE(Step(0));
        for (uint32_t mask : c.taps) Tap(mask);
        // END is the cell at column 8, row 2. It is drawn with the wider kCursorOnEnd box, and
        // there button 1 adds no letter.
        const bool end = c.column == 8 && c.row == 2;
        EXPECT_EQ(GridCursor(), end ? kCursorOnEnd : CellCursor(c.column, c.row));
        Tap(kButton1);
        EXPECT_EQ(ReadName(218), c.name);
        EXPECT_EQ(QuestionChoice(), end ? 1 : 0);
    }
}

TEST_F(NameTest, TheLastNameComesBack) {
    struct Case {
        std::vector<NameChar> last;
        const char* letters;
        bool cursorOnEnd;
    };
    const Case cases[] = {
        {{{}, {}, {}, {}, {}}, ".....", false},
        {{{}, B, C, {}, {}}, ".....", false},
        {{A, B, C, {}, {}}, "ABC..", false},
        {{A, B, C, D, E}, "ABCDE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        // A last name whose first entry is empty brings nothing back, even with letters after it.
        // Five letters put the grid cursor on END.
        publicData->lastName = c.last;
        Make<Name>();
        ASSERT_TRUE(Step(0));
        EXPECT_EQ(ReadName(218), c.letters);
        EXPECT_EQ(GridCursor(), c.cursorOnEnd ? kCursorOnEnd : CellCursor(0, 0));
    }
    // With five letters back, one press of button 1 opens the question.
    Tap(kButton1);
    EXPECT_EQ(QuestionChoice(), 1);
}

TEST_F(NameTest, TheSaveQuestionChoosesWithoutWrappingAndCannotBeClosed) {
    // The menu input starts from this mask, so the button 1 held below is not a new press and must
    // not open the question.
    held = kButton1;
    Make<Name>();
    ASSERT_TRUE(Step(kButton1 | kLeft | kUp));
    ASSERT_TRUE(Step(kButton1, 3)) << "on END, but button 1 was held since before the scene was made";
    ASSERT_TRUE(Step(0));
    EXPECT_EQ(QuestionChoice(), 0);
    Tap(kButton1);
    EXPECT_EQ(QuestionChoice(), 1) << "opens on save";
    // Each pair is a tap and the expected highlight. Right twice stays on 2, since there is no
    // wrapping. Button 2 does not close the question, and up with down changes nothing.
    const std::pair<uint32_t, int> moves[] = {{kLeft, 1}, {kRight, 2}, {kRight, 2}, {kButton2, 2}, {kLeft, 1},
                                              {kUp | kDown, 1}};
    for (const auto& [mask, choice] : moves) {
        Tap(mask);
        EXPECT_EQ(QuestionChoice(), choice) << "after " << mask;
    }
    EXPECT_EQ(GridCursor(), kCursorOnEnd);
    EXPECT_EQ(ReadName(218), ".....") << "button 2 deletes nothing once the question is open";
}

class NameFilesTest : public NameTest {
protected:
    // A score of 60000 ranks first, and the last name BAD leaves the grid cursor on A.
    void SetUp() override {
        NameTest::SetUp();
        std::filesystem::create_directory("replay");
        publicData->seed = 4242;
        publicData->score = 60000;
        publicData->lastName = {B, A, D, {}, {}};
    }
    // After a play with its recorded input: opens the question and picks an answer, 1 or 2.
    void Answer(int choice) {
        publicData->lastInput = ZUV::shared_object<ZUV::Input>(new ZUV::Input(5, true));
        // These events are checked later to be written to the replay exactly as given here.
        publicData->lastInput->events = {{0x10, 0}, {3, 4}, {90, 0}, {91, 0}};
        Make<Name>();
        // Up and left from A reach END. Button 1 then opens the question on save, and right moves
        // it to do not save.
        Tap(kUp | kLeft);
        Tap(kButton1);
        if (choice == 2) Tap(kRight);
        ASSERT_EQ(QuestionChoice(), choice);
    }
};

TEST_F(NameFilesTest, ConfirmingWritesTheTableBeforeTheTitleReadsItThenTheReplay) {
    Answer(1);
    // This press confirms the highlighted answer and ends the scene.
    EXPECT_FALSE(Step(kButton1));
    Change();
    ASSERT_NE(SceneAs<Title>(), nullptr);
    EXPECT_EQ(publicData->hiScore, 60000) << "the title read the new table";
    EXPECT_EQ(std::filesystem::file_size("score.dat"), 3840u);
    ScoreRecord table[48];
    ASSERT_EQ(ReadScoreFile(table), ScoreFileStatus::kRead);
    EXPECT_EQ(table[0].score, 60000);
    EXPECT_EQ(table[0].name[2], D);
    // The old first entry moves to index 1, and 2000 at index 47 shows that the old 1000 dropped
    // out.
    EXPECT_EQ(table[1].score, 48000);
    EXPECT_EQ(table[47].score, 2000);

    const std::vector<std::string> files = ReplayFiles();
    ASSERT_EQ(files.size(), 1u);
    ReplayHead head;
    std::deque<InputEvent> events;
    ASSERT_EQ(ReadReplayFile("replay/" + files[0], &head, &events), ReplayStatus::kRead);
    EXPECT_EQ(head.version, 1020);
    EXPECT_EQ(head.record.score, 60000);
    EXPECT_EQ(head.record.name[0], B);
    EXPECT_EQ(head.record.name[3], NameChar{});
    EXPECT_EQ(head.record.activeLevel, 12);
    EXPECT_EQ(head.record.passiveLevel, 7);
    EXPECT_EQ(head.seed, 4242);
    EXPECT_EQ(events, std::deque<InputEvent>({{0x10, 0}, {3, 4}, {90, 0}, {91, 0}}));
    // The replay's file name follows from the date stored in its head.
    EXPECT_EQ(ReplayFileName(head.date), "replay/" + files[0]);
    EXPECT_FALSE(publicData->lastInput) << "the play's input is let go";
}

// Another instance saved a play while this one ran: the table on disk holds its entry, which the table read
// at the title does not. Both entries are kept.
TEST_F(NameFilesTest, AnEntrySavedByAnotherInstanceDuringThePlayIsKept) {
    Answer(2);
    ScoreRecord theirs[48];
    MakeDefaultScoreTable(theirs);
    // Index 10 normally holds 38000. With 38500 there, the other instance's entry sits above
    // 38000, and our 60000 at index 0 pushes it to index 11.
    theirs[10].score = 38500;
    theirs[10].name[0] = E;
    ASSERT_TRUE(WriteScoreFile(theirs));
    EXPECT_FALSE(Step(kButton1));
    Change();
    ScoreRecord table[48];
    ASSERT_EQ(ReadScoreFile(table), ScoreFileStatus::kRead);
    EXPECT_EQ(table[0].score, 60000);
    EXPECT_EQ(table[0].name[0], B);
    EXPECT_EQ(table[11].score, 38500);
    EXPECT_EQ(table[11].name[0], E);
    EXPECT_EQ(table[47].score, 2000);
    // The in-memory table is replaced by the merged table that was written, not the one read at
    // the title.
    EXPECT_EQ(publicData->scoreTable[11].score, 38500) << "the ranking shows the table saved";
}

TEST_F(NameFilesTest, DeclinedReplaysAreNotWritten) {
    Answer(2);
    EXPECT_FALSE(Step(kButton1));
    Change();
    // The table is written even when the replay is declined.
    EXPECT_TRUE(std::filesystem::exists("score.dat"));
    EXPECT_TRUE(ReplayFiles().empty());
    EXPECT_FALSE(publicData->lastInput);
}

TEST_F(NameFilesTest, AWindowClosedDuringTheQuestionWritesNoTableButTheHighlightedReplay) {
    // Case 2 runs first, so score.dat is still absent when case 1 is checked.
    for (int choice : {2, 1}) {
        SCOPED_TRACE(choice);
        Answer(choice);
        // Releasing the fixture's handle without Change stands for the loop ending. The checks
        // after it show what the scene's destruction alone leaves behind.
        scene = ZUV::shared_object<ZUV::ZUV_Scene>();  // the loop ends without a change
        EXPECT_FALSE(std::filesystem::exists("score.dat"));
        EXPECT_EQ(ReplayFiles().size(), choice == 1 ? 1u : 0u);
        EXPECT_FALSE(publicData->lastInput);
        // The table keeps its built-in first entry, so the 60000 was never inserted.
        EXPECT_EQ(publicData->scoreTable[0].score, 48000) << "no record inserted";
    }
}

}  // namespace
}  // namespace front_test
