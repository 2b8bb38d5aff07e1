// The background: its draws from the replay generator, and the colour wipe's course, the notices it sends
// to the gems and the player, its stall and its change of target on the way.
#include "play/back_manage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/play/play_fixture.h"
#include "tests/play/probe_gem.h"

namespace {

using play_test::PlayField;
using play_test::ProbeGem;

class BackManageTest : public PlayField {
protected:
    // The probe gem is added to the enemy list, so each wipe notice reaching the gems is recorded
    // in notices as "gem wipe <edge> to <mode>".
    BackManageTest() {
        probe = ZUV::shared_object<ProbeGem>(new ProbeGem(&notices, "gem", player, data));
        data->enemyManage->Add(probe);
    }
    ZUV::shared_object<ProbeGem> probe;
    std::vector<std::string> notices;
};

// At construction there are two draws, 440 then 280. After that, 280 is drawn every 180th drawing
// and 440 every 300th.
TEST_F(BackManageTest, DrawsAtConstructionThenEvery300thAnd180thDrawing) {
    draws.clear();
    BackManage fresh(data);
    EXPECT_EQ(draws, (std::vector<int>{440, 280}));
    std::vector<std::pair<int, int>> when;  // drawing number, maximum
    for (int drawing = 1; drawing <= 1800; ++drawing) {
        draws.clear();
        fresh.Draw(player);
        for (int max : draws) when.emplace_back(drawing, max);
    }
    // At drawings 900 and 1800, both 180 and 300 divide the number, so both draws fall due, and
    // the 440 draw comes first.
    const std::vector<std::pair<int, int>> expected = {
        {180, 280},  {300, 440},  {360, 280},  {540, 280},  {600, 440},  {720, 280},  {900, 440},
        {900, 280},  {1080, 280}, {1200, 440}, {1260, 280}, {1440, 280}, {1500, 440}, {1620, 280},
        {1800, 440}, {1800, 280},
    };
    EXPECT_EQ(when, expected);
    EXPECT_EQ(fresh.frameCount, 1800);
}

TEST_F(BackManageTest, AWipeTakesFortyFiveDrawingsAndTellsTheGemsEachStepOfTheEdge) {
    data->mode = 2;
    std::vector<int> running;
    for (int k = 0; k < 47; ++k) {
        back->Draw(player);
        running.push_back(data->wipeRunning);
    }
    ASSERT_EQ(notices.size(), 45u);
    // Notice k carries edge 20·k, so the edge runs from 0 up to 880 over the 45 drawings, one step
    // per drawing.
    for (int k = 0; k < 45; ++k) EXPECT_EQ(notices[k], "gem wipe " + std::to_string(20 * k) + " to 2") << k;
    for (int k = 0; k < 44; ++k) EXPECT_EQ(running[k], 1) << k;
    EXPECT_EQ(running[44], 0) << "the last drawing ends the wipe before its step";
    EXPECT_EQ(running[45], 0);
    EXPECT_EQ(back->shownMode, 2);
    EXPECT_EQ(back->wipeX, BackManage::kNoWipe);
}

TEST_F(BackManageTest, ThePlayerTakesTheModeOnceTheEdgeIsAtTheShip) {
    // The mode is handed over at the first drawing whose edge 20·k is at or past the ship's x. For
    // x of 30 that is k of 2 (edge 40), for 610 it is 31 (edge 620), and 600 is met exactly at 30.
    struct Case {
        int x;
        int drawing;  // k of the drawing that hands the mode over
    } const cases[] = {{30, 2}, {200, 10}, {610, 31}, {600, 30}};
    for (const Case& c : cases) {
        const ZUV::shared_object<BackManage> background(new BackManage(data));
        player->pos = {c.x, 240, 0};
        player->mode = 0;
        data->mode = 3;
        int handed = -1;
        for (int k = 0; k < 45; ++k) {
            background->Draw(player);
            if (handed < 0 && player->mode == 3) handed = k;
        }
        EXPECT_EQ(handed, c.drawing) << c.x;
        data->mode = 0;
    }
}

TEST_F(BackManageTest, AModeBackToTheShownOneStallsTheWipeWhereItStands) {
    data->mode = 3;
    for (int k = 0; k < 10; ++k) back->Draw(player);
    // After ten drawings the last step was k of 9, so the edge stands at 180.
    EXPECT_EQ(back->wipeX, 180);
    data->mode = 0;
    notices.clear();
    for (int k = 0; k < 100; ++k) back->Draw(player);
    EXPECT_EQ(back->wipeX, 180) << "frozen";
    EXPECT_EQ(data->wipeRunning, 1) << "and still counted as running";
    EXPECT_TRUE(notices.empty());
    // The next change resumes from the frozen edge.
    data->mode = 1;
    // Resuming takes the next step past the frozen edge, so the first notice is 200 and carries
    // the new target.
    back->Draw(player);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "gem wipe 200 to 1");
    // The steps 200 through 880 are 35 drawings: the one above plus these 34, so the wipe ends on
    // the last of them.
    for (int k = 0; k < 34; ++k) back->Draw(player);
    EXPECT_EQ(back->shownMode, 1);
    EXPECT_EQ(data->wipeRunning, 0);
}

TEST_F(BackManageTest, AThirdModeMidWipeCarriesOnFromTheEdgeWithTheNewerTarget) {
    data->mode = 1;
    for (int k = 0; k < 10; ++k) back->Draw(player);
    data->mode = 2;
    notices.clear();
    // Mode 1 took steps 0 through 180 over the first ten drawings. The switch to mode 2 keeps the
    // edge, so the remaining 35 drawings step from 200 to 880 with the newer target.
    for (int k = 10; k < 45; ++k) back->Draw(player);
    ASSERT_EQ(notices.size(), 35u);
    EXPECT_EQ(notices.front(), "gem wipe 200 to 2");
    EXPECT_EQ(notices.back(), "gem wipe 880 to 2");
    EXPECT_EQ(back->shownMode, 2);
    EXPECT_EQ(data->wipeRunning, 0);
}

}  // namespace
