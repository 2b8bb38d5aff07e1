/*
 * Tests the replay list scene through the shared front fixture. Each test writes replay files into
 * the work folder, makes the scene and steps it with held-input masks. It then reads the last
 * drawn frame back through helpers that find digits, arrows and markers at fixed screen positions.
 * Step returns true while the scene goes on and false once it leaves; Change then installs the
 * next scene for SceneAs to check. The cases cover an empty list, the rows and date panel, a
 * four-row window that the cursor pushes, which files are listed and in what order, choosing a
 * replay, and heads holding out-of-range values.
 */
#include "frontend/replay_select.h"

#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <vector>

#include "frontend/records/replay_file.h"
#include "frontend/title.h"
#include "play/drev.h"
#include "tests/frontend/front_fixture.h"

namespace front_test {
namespace {

// Spacing handed to every ReadNumber call on this screen.
constexpr int kPitch = 6;

class ReplaySelectTest : public FrontTest {
protected:
    // A replay as name entry saves it, with the given score and name.
    static void WriteReplay(const std::string& path, int64_t score, kit::DateTimeRecord date = {2013, 3, 11, 9, 5, 7},
                            std::vector<NameChar> name = {{1, 1, 0}, {2, 1, 0}}) {
        // Makes the parent folders first so paths such as replay/sub/deeper/d.rep can be written.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ReplayHead head;
        head.version = 1020;
        head.record.score = score;
        std::copy(name.begin(), name.end(), head.record.name);
        head.record.activeLevel = 3;
        head.record.passiveLevel = 4;
        head.date = date;
        head.seed = 77;
        // ASSERT_TRUE in this void helper returns from the helper only, so the calling test goes
        // on after a failed write.
        ASSERT_TRUE(WriteReplayFile(path, head, {{0, 0}, {5, 4}}));
    }

    // Rows stand 50 pixels apart from y 198, so row 2 is read at y 298; a row with no entry reads
    // as ten question marks.
    static std::string Score(int row) { return ReadNumber("name_figure_font.png", 222, 198 + 50 * row, 10, kPitch); }
    // The row the cursor arrow points at, or -1.
    static int CursorRow() {
        // For each of the four rows, probes eight pixels leftward from x 45, so an arrow up to
        // seven pixels off is still found; the first row matched wins.
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < 8; ++k) {
                if (ArrowAt(45 - k, 210 + 50 * row) == "right") return row;
            }
        }
        return -1;
    }
    static bool UpArrow() {
        for (int k = 0; k < 8; ++k) {
            if (ArrowAt(45, 175 - k) == "up") return true;
        }
        return false;
    }
    static bool DownArrow() {
        for (int k = 0; k < 8; ++k) {
            if (ArrowAt(45, 395 + k) == "down") return true;
        }
        return false;
    }
    static std::string DatePanel() {
        // Year, then month, day, hour, minute and second, each given as x and digit count on the
        // line at y 438.
        const std::pair<int, int> numbers[] = {{100, 4}, {210, 2}, {276, 2}, {366, 2}, {432, 2}, {498, 2}};
        std::string text;
        for (const auto& [x, digits] : numbers) text += ReadNumber("name_figure_font.png", x, 438, digits, kPitch) + " ";
        // All four separator marks must show for the separators to count.
        const bool separators = ScreenAt(198, 450) == MarkerColour("name_slash.png") &&
                                ScreenAt(264, 450) == MarkerColour("name_slash.png") &&
                                ScreenAt(420, 450) == MarkerColour("name_colon.png") &&
                                ScreenAt(488, 450) == MarkerColour("name_colon.png");
        return text + (separators ? "/ / : :" : "no separators");
    }
};

TEST_F(ReplaySelectTest, AnEmptyListShowsNoDataAndEitherButtonGoesBack) {
    // Runs without the folder first: once made, the folder stays, which gives three runs without
    // it and three with it.
    for (bool folder : {false, true}) {
        for (uint32_t button : {kButton1, kButton2, kButton1 | kButton2}) {
            SCOPED_TRACE(std::to_string(folder) + " " + std::to_string(button));
            if (folder) std::filesystem::create_directory("replay");
            Make<ReplaySelect>();
            ASSERT_TRUE(Step(kDown));
            const Box nodata = MarkerBox("nodata.png");
            EXPECT_EQ(std::make_pair(nodata.CentreX(), nodata.CentreY()), std::make_pair(320, 240));
            EXPECT_EQ(CursorRow(), -1);
            EXPECT_FALSE(UpArrow());
            EXPECT_FALSE(DownArrow());
            EXPECT_EQ(DatePanel(), "???? ?? ?? ?? ?? ?? no separators");
            // Any of the three button masks ends the scene, and Change then leads back to the
            // title.
            EXPECT_FALSE(Step(button));
            Change();
            EXPECT_NE(SceneAs<Title>(), nullptr);
        }
    }
}

TEST_F(ReplaySelectTest, TwoReplaysShowTheirRowsAndTheDateUnderTheCursor) {
    WriteReplay("replay/20130311090507.rep", 111);
    WriteReplay("replay/20140102030405.rep", 222, {2014, 1, 2, 3, 4, 5}, {{8, 3, 0}, {9, 1, 0}, {1, 2, 0}});
    Make<ReplaySelect>();
    ASSERT_TRUE(Step(0));
    EXPECT_EQ(Score(0), "0000000111");
    EXPECT_EQ(ReadName(198), "AB...") << "three empty cells draw nothing";
    // The levels 3 and 4 written by WriteReplay, read at the level columns x 464 and 552.
    EXPECT_EQ(ReadNumber("name_figure_font.png", 464, 198, 3, kPitch), "003");
    EXPECT_EQ(ReadNumber("name_figure_font.png", 552, 198, 3, kPitch), "004");
    EXPECT_EQ(Score(1), "0000000222");
    EXPECT_EQ(ReadName(248), "ZIJ..");
    EXPECT_EQ(Score(2), "??????????");
    EXPECT_EQ(CursorRow(), 0);
    EXPECT_EQ(DatePanel(), "2013 03 11 09 05 07 / / : :");
    EXPECT_TRUE(MarkerBox("nodata.png").Empty());

    // Holding down for 40 updates would pass the second entry many times over; the cursor stays on
    // it instead of wrapping to the first.
    ASSERT_TRUE(Step(kDown, 40));
    ASSERT_TRUE(Step(0));
    EXPECT_EQ(CursorRow(), 1) << "stops on the last entry";
    EXPECT_EQ(DatePanel(), "2014 01 02 03 04 05 / / : :");
    // Two entries fit the four-row window, so neither scroll arrow shows.
    EXPECT_FALSE(UpArrow());
    EXPECT_FALSE(DownArrow());
}

// Plays saved in the same second take the names after the date's one; the list shows every one of them, in
// the order they were saved.
TEST_F(ReplaySelectTest, PlaysSavedInOneSecondAreAllListedInTheOrderOfSaving) {
    std::filesystem::create_directory("replay");
    for (int score : {111, 222, 333}) {
        ScoreRecord record;
        record.score = score;
        ASSERT_TRUE(SaveReplay(1020, record, 77, {{0, 0}, {5, 4}}));
    }
    Make<ReplaySelect>();
    ASSERT_TRUE(Step(0));
    EXPECT_EQ(Score(0), "0000000111");
    EXPECT_EQ(Score(1), "0000000222");
    EXPECT_EQ(Score(2), "0000000333");
    EXPECT_EQ(Score(3), "??????????");
}

TEST_F(ReplaySelectTest, TheCursorPushesTheWindowAtItsEdgesWithoutWrapping) {
    // Six replays scoring 100 to 600 against a four-row window, so the window's top can run from
    // entry 0 to entry 2.
    for (int i = 0; i < 6; ++i) WriteReplay("replay/r" + std::to_string(i) + ".rep", 100 * (i + 1));
    Make<ReplaySelect>();
    struct State {
        uint32_t tap;
        int cursor;
        int topRow;
    };
    // Down moves the cursor to row 3 and then pushes the top from 0 to 2, where a further down
    // changes nothing; up walks back the same way.
    const State states[] = {{0, 0, 0},     {kDown, 1, 0}, {kDown, 2, 0}, {kDown, 3, 0}, {kDown, 3, 1},
                            {kDown, 3, 2}, {kDown, 3, 2}, {kUp, 2, 2},   {kUp, 1, 2},   {kUp, 0, 2},
                            {kUp, 0, 1},   {kUp, 0, 0},   {kUp, 0, 0}};
    for (const State& s : states) {
        SCOPED_TRACE(std::to_string(s.cursor) + " " + std::to_string(s.topRow));
        if (s.tap) {
            ASSERT_TRUE(Step(s.tap));
        }
        // Releasing after each tap makes the next tap a new press.
        ASSERT_TRUE(Step(0));
        EXPECT_EQ(CursorRow(), s.cursor);
        // The top row's score names the window's top entry: top 2 shows 300.
        EXPECT_EQ(Score(0), "0000000" + std::to_string(100 * (s.topRow + 1)));
        EXPECT_EQ(UpArrow(), s.topRow > 0);
        EXPECT_EQ(DownArrow(), s.topRow < 2);
    }
    // A held direction acts on the 1st, 13th and 25th update of holding.
    Make<ReplaySelect>();
    // Holding for 24 updates acts on the 1st and 13th, leaving row 2; 25 adds the 25th, reaching
    // row 3 without moving the window.
    ASSERT_TRUE(Step(kDown, 24));
    ASSERT_TRUE(Step(0));
    EXPECT_EQ(CursorRow(), 2);
    Make<ReplaySelect>();
    ASSERT_TRUE(Step(kDown, 25));
    ASSERT_TRUE(Step(0));
    EXPECT_EQ(CursorRow(), 3);
    EXPECT_EQ(Score(0), "0000000100");
}

// Lists about the window's length, at each row near both ends: the cursor, the window, the rows drawn, the
// arrows and the date of the entry under the cursor, after taps of down, then of up.
TEST_F(ReplaySelectTest, ShortListsAtEachRowNearBothEnds) {
    struct Case {
        int entries, downs, ups;
        int cursor, topRow, rows;
        bool upArrow, downArrow;
    };
    // For example, 5 entries with 4 downs push the top to 1, so the rows show 200 to 500 and only
    // the up arrow stands.
    const Case cases[] = {
        {1, 0, 0, 0, 0, 1, false, false}, {1, 1, 0, 0, 0, 1, false, false}, {1, 1, 1, 0, 0, 1, false, false},
        {4, 3, 0, 3, 0, 4, false, false}, {4, 4, 0, 3, 0, 4, false, false}, {4, 4, 3, 0, 0, 4, false, false},
        {5, 0, 0, 0, 0, 4, false, true},  {5, 3, 0, 3, 0, 4, false, true},  {5, 4, 0, 3, 1, 4, true, false},
        {5, 5, 0, 3, 1, 4, true, false},  {5, 5, 3, 0, 1, 4, true, false},  {5, 5, 4, 0, 0, 4, false, true},
        {5, 5, 5, 0, 0, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries, " + std::to_string(c.downs) + " down, " +
                     std::to_string(c.ups) + " up");
        // Clears the previous case's files so each case lists only its own entries.
        std::filesystem::remove_all("replay");
        for (int i = 0; i < c.entries; ++i) {
            // Each entry's day is its index plus one, so the date panel tells which entry is under
            // the cursor.
            WriteReplay("replay/r" + std::to_string(i) + ".rep", 100 * (i + 1), {2013, 3, i + 1, 9, 5, 7});
        }
        Make<ReplaySelect>();
        ASSERT_TRUE(Step(0));
        for (int i = 0; i < c.downs + c.ups; ++i) {
            ASSERT_TRUE(Step(i < c.downs ? kDown : kUp));
            ASSERT_TRUE(Step(0));
        }
        EXPECT_EQ(CursorRow(), c.cursor);
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(Score(row), row < c.rows ? "0000000" + std::to_string(100 * (c.topRow + row + 1)) : "??????????")
                << "row " << row;
        }
        EXPECT_EQ(UpArrow(), c.upArrow);
        EXPECT_EQ(DownArrow(), c.downArrow);
        // The entry index is top plus cursor; with at most five entries the day has one digit,
        // hence the leading zero. Top 1 with cursor 3 gives "05".
        const std::string day = "0" + std::to_string(c.topRow + c.cursor + 1);
        EXPECT_EQ(ReadNumber("name_figure_font.png", 276, 438, 2, kPitch), day) << "the entry under the cursor's day";
    }
}

TEST_F(ReplaySelectTest, OnlyWholeRepFilesAreListedInSearchOrderSubFoldersWhereTheyStand) {
    // The scores give the expected order a.b.rep 1, a.rep 2, sub/c.rep 3, sub/deeper/d.rep 5,
    // zz.rep 4. This is name order, with each sub-folder's files at the folder's place.
    WriteReplay("replay/a.rep", 2);
    WriteReplay("replay/a.b.rep", 1);
    WriteReplay("replay/sub/c.rep", 3);
    WriteReplay("replay/sub/deeper/d.rep", 5);
    WriteReplay("replay/zz.rep", 4);
    // Wrong case, an extra suffix, a bare rep, a trailing dot, and a file inside a folder named
    // like a replay; none of these score-99 files may show.
    for (const char* foreign : {"replay/x.REP", "replay/x.repx", "replay/rep", "replay/sub/rep.", "replay/Rep.rep/e"}) {
        WriteReplay(foreign, 99);
    }
    // A 115-byte file of zeros with the right suffix must not be listed either.
    WorkFolder::Write("replay/short.rep", std::vector<uint8_t>(115, 0));
    ASSERT_EQ(::mkfifo("replay/fifo.rep", 0600), 0) << "a pipe never blocks the scan";
    std::filesystem::create_directory_symlink("..", "replay/sub/up");  // a loop ends, listing nothing twice

    publicData->demoPlay = 1;  // as a demo that never ended could leave it
    Make<ReplaySelect>();
    std::string shown;
    // Three downs move the cursor to row 3 within the first window. The fifth pass's down pushes
    // the window by one and drops a.b.rep, hence four "1235" then "2354".
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Step(i < 4 ? 0 : kDown));
        ASSERT_TRUE(Step(0));
        for (int row = 0; row < 4; ++row) shown += Score(row).back();
        shown += ' ';
        ASSERT_TRUE(Step(i < 3 ? kDown : 0));
    }
    EXPECT_EQ(shown, "1235 1235 1235 1235 2354 ");
    // The cursor stands on the fourth row: the file in the sub-folder's sub-folder.
    ASSERT_TRUE(Step(kUp));
    ASSERT_TRUE(Step(0));
    // With both buttons newly pressed, the scene leaves toward playback rather than back to the
    // title.
    EXPECT_FALSE(Step(kButton1 | kButton2)) << "button 1 wins";
    EXPECT_EQ(publicData->replayPath, "replay/sub/deeper/d.rep");
    EXPECT_EQ(publicData->replayPlayback, 1);
    EXPECT_EQ(publicData->demoPlay, 0) << "the list never starts a demo";
    Change();
    EXPECT_NE(SceneAs<Drev>(), nullptr);
}

TEST_F(ReplaySelectTest, DamagedHeadsAreListedAndDrawnSafely) {
    // A negative score, a date with out-of-range fields and name cells with extreme values, all
    // written as they stand.
    WriteReplay("replay/a.rep", -123, {INT_MIN, -3, 0, 25, 61, 99}, {{INT_MAX, 1, 0}, {2, INT_MIN, 0}, {3, 3, 0}});
    // A button held from before the scene was made is not a new press, so two updates with it keep
    // the scene running.
    held = kButton1;
    Make<ReplaySelect>();
    ASSERT_TRUE(Step(kButton1, 2)) << "button 1 held since before the scene was made";
    EXPECT_EQ(Score(0), "0000000123") << "a negative number shows its magnitude";
    EXPECT_EQ(ReadName(198), "..U..");
    // A wide value keeps its lowest digits: the year INT_MIN reads 3648, and month -3 reads 03.
    EXPECT_EQ(DatePanel(), "3648 03 00 25 61 99 / / : :");
}

}  // namespace
}  // namespace front_test
