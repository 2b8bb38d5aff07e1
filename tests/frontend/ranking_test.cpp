#include "frontend/ranking.h"

#include <climits>
#include <string>

#include "frontend/title.h"
#include "tests/frontend/front_fixture.h"

namespace front_test {
namespace {

constexpr int kPitch = 6;  // 4-pixel test digits and spacing 2.0

using RankingTest = FrontTest;

std::string Place(int row) { return ReadNumber("name_figure_font.png", 24, 198 + 50 * row, 2, kPitch); }
std::string Score(int row) { return ReadNumber("name_figure_font.png", 222, 198 + 50 * row, 10, kPitch); }
std::string Level(int x, int row) { return ReadNumber("name_figure_font.png", x, 198 + 50 * row, 3, kPitch); }
// Whether the arrow turned `turn` stands at (45, y) or up to 7 pixels further out in the direction `out`.
bool ArrowNear(int y, int out, const std::string& turn) {
    for (int k = 0; k < 8; ++k) {
        if (ArrowAt(45, y + out * k) == turn) return true;
    }
    return false;
}

TEST_F(RankingTest, TheFirstUpdateShowsTheTopOfTheTableAndOnlyTheDownArrow) {
    Make<Ranking>();
    ASSERT_TRUE(Step(0));
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Place(row), "0" + std::to_string(row + 1));
        EXPECT_EQ(ReadName(198 + 50 * row), "VORLA");
        EXPECT_EQ(Score(row), "00000" + std::to_string(48000 - 1000 * row));
        EXPECT_EQ(Level(464, row), "0" + std::to_string(48 - row));
        EXPECT_EQ(Level(552, row), "0" + std::to_string(48 - row));
    }
    EXPECT_EQ(ArrowAt(45, 175), "none");
    EXPECT_EQ(ArrowAt(45, 445), "down");
    EXPECT_EQ(MarkerBox("ranking_logo.png").CentreX(), 320);
    EXPECT_EQ(MarkerBox("ranking_logo.png").CentreY(), 74);
}

TEST_F(RankingTest, HoldingDownScrollsEveryTwelfthUpdateUntilTheLastFiveRows) {
    // The window an update shows is the one from before its own scroll.
    struct Case {
        int updatesHeld;
        const char* firstPlaceShown;
    };
    const Case cases[] = {{1, "01"}, {2, "02"}, {13, "02"}, {14, "03"}, {25, "03"}, {26, "04"}, {505, "43"},
                          {506, "44"}, {700, "44"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.updatesHeld);
        Make<Ranking>();
        ASSERT_TRUE(Step(kDown, c.updatesHeld));
        EXPECT_EQ(Place(0), c.firstPlaceShown);
    }
    // At the bottom: places 44 to 48 and only the up arrow (bobbing (700 / 3) mod 8 = 1 pixel out).
    ASSERT_TRUE(Step(0));
    EXPECT_EQ(Place(0), "44");
    EXPECT_EQ(Place(4), "48");
    EXPECT_EQ(Score(4), "0000001000");
    EXPECT_EQ(ArrowAt(45, 175 - 1), "up");
    EXPECT_EQ(ArrowAt(45, 445 + 1), "none");
}

// The window and its arrows at each position near both ends of the table, reached by taps of down, then of
// up; a tap past either end moves nothing.
TEST_F(RankingTest, TheWindowAndItsArrowsAtEachRowNearBothEnds) {
    struct Case {
        int downs, ups;
        int firstPlace;  // shown in the first row, the four after it below
        bool upArrow, downArrow;
    };
    const Case cases[] = {{0, 0, 1, false, true},  {1, 0, 2, true, true},   {2, 0, 3, true, true},
                          {42, 0, 43, true, true}, {43, 0, 44, true, false}, {44, 0, 44, true, false},
                          {44, 1, 43, true, true}, {44, 2, 42, true, true},  {1, 1, 1, false, true},
                          {1, 2, 1, false, true}};
    auto twoDigits = [](int place) { return (place < 10 ? "0" : "") + std::to_string(place); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.downs) + " down, " + std::to_string(c.ups) + " up");
        Make<Ranking>();
        ASSERT_TRUE(Step(0));
        for (int i = 0; i < c.downs + c.ups; ++i) {
            ASSERT_TRUE(Step(i < c.downs ? kDown : kUp));
            ASSERT_TRUE(Step(0));
        }
        EXPECT_EQ(Place(0), twoDigits(c.firstPlace));
        EXPECT_EQ(Place(4), twoDigits(c.firstPlace + 4));
        EXPECT_EQ(ArrowNear(175, -1, "up"), c.upArrow);
        EXPECT_EQ(ArrowNear(445, 1, "down"), c.downArrow);
    }
}

TEST_F(RankingTest, ARepeatCountsUpdatesWithAnyInputHeldAndUpWins) {
    Make<Ranking>();
    // Left held for five updates first: down then acts at the 13th update of holding, not at its own first.
    ASSERT_TRUE(Step(kLeft, 5));
    ASSERT_TRUE(Step(kLeft | kDown, 7));
    ASSERT_TRUE(Step(kLeft | kDown));
    EXPECT_EQ(Place(0), "01");
    ASSERT_TRUE(Step(kLeft | kDown));
    EXPECT_EQ(Place(0), "02");
    ASSERT_TRUE(Step(0));
    // Up and down together: up.
    ASSERT_TRUE(Step(kUp | kDown));
    ASSERT_TRUE(Step(0));
    EXPECT_EQ(Place(0), "01");
    // Up at the top stays there.
    ASSERT_TRUE(Step(kUp));
    ASSERT_TRUE(Step(0));
    EXPECT_EQ(Place(0), "01");
}

TEST_F(RankingTest, OnlyANewPressOfButtonTwoGoesBackToTheTitle) {
    held = kButton2;
    Make<Ranking>();
    EXPECT_TRUE(Step(kButton2, 3)) << "held since before the scene was made";
    EXPECT_TRUE(Step(kButton1));
    EXPECT_TRUE(Step(0));
    EXPECT_FALSE(Step(kButton2));
    Change();
    EXPECT_NE(SceneAs<Title>(), nullptr);
}

TEST_F(RankingTest, DamagedEntriesDrawWhatTheyCanWithoutReadingOutsideTheImages) {
    ScoreRecord& entry = publicData->scoreTable[0];
    entry.score = -48000;
    entry.activeLevel = INT_MIN;
    entry.passiveLevel = -7;
    entry.name[0] = NameChar{INT_MAX, 1, 0};
    entry.name[1] = NameChar{1, INT_MIN, 0};
    entry.name[2] = NameChar{-3, 2, 0};
    entry.name[3] = NameChar{10, 1, 0};
    entry.name[4] = NameChar{2, 3, 0};
    Make<Ranking>();
    ASSERT_TRUE(Step(0));
    EXPECT_EQ(ReadName(198), "....T");
    EXPECT_EQ(Score(0), "0000048000") << "a negative number shows its magnitude";
    EXPECT_EQ(Level(464, 0), "648");
    EXPECT_EQ(Level(552, 0), "007");
}

}  // namespace
}  // namespace front_test
