// What the gems share: the factory's spawn points and draws by kind and mode, the scoring of a break, the
// contact test and the reach of the colour wipe.
#include "play/enemy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/blue_vorl.h"
#include "play/clear_vorl.h"
#include "play/green_vorl.h"
#include "play/red_vorl.h"
#include "play/score_effect.h"
#include "play/yellow_vorl.h"
#include "tests/play/play_fixture.h"

namespace {

using play_test::PlayField;
using play_test::SeedGiving;
using EnemyTest = PlayField;

// Names a gem by trying each concrete type with dynamic_cast: null gives "none" and a type
// matching none of the five gives "?". No case expects "?", so an unknown type fails the
// comparison.
std::string KindOf(const Enemy* gem) {
    if (gem == nullptr) return "none";
    if (dynamic_cast<const ClearVorl*>(gem)) return "clear";
    if (dynamic_cast<const YellowVorl*>(gem)) return "yellow";
    if (dynamic_cast<const RedVorl*>(gem)) return "red";
    if (dynamic_cast<const BlueVorl*>(gem)) return "blue";
    if (dynamic_cast<const GreenVorl*>(gem)) return "green";
    return "?";
}

// Each case sets the field's mode, calls CreateEnemy and compares the gem made and the maxima of
// every random draw taken. A refused pairing, such as red (kind 2) outside mode 1 or green (kind
// 4) outside mode 3, gives a null gem with an empty draw list. Kinds 5 and -1 are refused in every
// mode, and the clear kind draws 460, 100 and 360 in both modes tried.
TEST_F(EnemyTest, FactoryMakesEachKindOnlyInItsModesAndARefusedKindDrawsNothing) {
    struct Case {
        int kind;
        int mode;
        std::string made;
        std::vector<int> draws;
        // The expected DrawObj layer, read only when a gem is made; the cases with no gem carry 0.
        int layer;
    } const cases[] = {
        {0, 0, "clear", {460, 100, 360}, 1}, {0, 3, "clear", {460, 100, 360}, 1},
        {1, 0, "yellow", {400}, 3},          {1, 2, "yellow", {400}, 3},
        {2, 1, "red", {2}, 2},               {2, 0, "none", {}, 0},
        {2, 2, "none", {}, 0},               {2, 3, "none", {}, 0},
        {3, 2, "blue", {8}, 2},              {3, 1, "none", {}, 0},
        {3, 3, "none", {}, 0},               {4, 3, "green", {50, 50}, 5},
        {4, 0, "none", {}, 0},               {4, 2, "none", {}, 0},
        {5, 1, "none", {}, 0},               {-1, 0, "none", {}, 0},
    };
    for (const Case& c : cases) {
        data->mode = c.mode;
        // Cleared before each creation so the list holds only that creation's draws.
        draws.clear();
        const ZUV::shared_object<Enemy> gem = CreateEnemy(player, data, c.kind);
        const std::string what = "kind " + std::to_string(c.kind) + " mode " + std::to_string(c.mode);
        EXPECT_EQ(KindOf(gem.get()), c.made) << what;
        EXPECT_EQ(draws, c.draws) << what;
        // A refused kind has no object to inspect, so only its kind and its draws are checked.
        if (!gem) continue;
        // Both bases have a member named layer, so each is reached through its own base. The draw
        // layer varies by kind (clear 1, yellow 3, red and blue 2, green 5), while the process
        // layer is 1 for every kind made.
        EXPECT_EQ(gem->DrawObj::layer, c.layer) << what;
        EXPECT_EQ(gem->ProcObj::layer, 1) << what;
        EXPECT_EQ(gem->state, 1) << what;
        // A new gem starts in state 1 and takes the mode the field has when it is made.
        EXPECT_EQ(gem->mode, c.mode) << what;
        // Compares addresses: the gem's draw control must point at the field's own map.
        EXPECT_EQ(gem->drawControl->graphHandleMap, &data->graphHandleMap) << what;
    }
}

// Each case seeds the generator with SeedGiving for the kind's maximum and the value wanted, then
// checks where the gem appears. Clear gems sit at y = 10 + draw (0 gives 10, 460 gives 470).
// Yellow gems sit at y = 48 + draw. Red gems run 40 to 440 over draws 0 to 2, and blue gems over
// draws 0 to 8. The top value is reached, so a draw can equal its maximum.
TEST_F(EnemyTest, SpawnPointsTakeTheirDrawsWholeMaximumIncluded) {
    struct Case {
        int kind;
        int mode;
        int max;
        int value;
        double x, y;
    } const cases[] = {
        {0, 0, 460, 0, 680, 10},  {0, 0, 460, 460, 680, 470}, {1, 0, 400, 0, -100, 48}, {1, 0, 400, 400, -100, 448},
        {2, 1, 2, 0, 740, 40},    {2, 1, 2, 2, 740, 440},     {3, 2, 8, 0, 700, 40},     {3, 2, 8, 8, 700, 440},
    };
    for (const Case& c : cases) {
        data->mode = c.mode;
        kit::SeedRandom(SeedGiving(c.max, c.value));
        const ZUV::shared_object<Enemy> gem = CreateEnemy(player, data, c.kind);
        ASSERT_TRUE(gem);
        EXPECT_EQ(gem->pos.x, PlayReal(c.x)) << c.kind << " " << c.value;
        EXPECT_EQ(gem->pos.y, PlayReal(c.y)) << c.kind << " " << c.value;
    }
}

// A clear gem broken by an attack scores 40 times the factor of the mode, shown by its ScoreEffect.
TEST_F(EnemyTest, ABreakScoresFortyTimesTheModesFactorAndRestartsTheChain) {
    // Expected points are 40 times a factor taken from the two levels. In modes 0 and 1, levels 4
    // and 9 give 4 in either order (160). In mode 2 they give 9 (360). In mode 3 the factor is the
    // sum: 999 + 999 = 1998 gives 79920, and 600 + 500 gives 44000.
    struct Case {
        int mode;
        int active, passive;
        int64_t points;
    } const cases[] = {
        {0, 4, 9, 160}, {0, 9, 4, 160}, {1, 4, 9, 160}, {2, 4, 9, 360}, {3, 999, 999, 79920}, {3, 600, 500, 44000},
    };
    for (const Case& c : cases) {
        data->mode = c.mode;
        data->activeLevel = c.active;
        data->passiveLevel = c.passive;
        data->score = 1000;
        // Chains are set to non-default values so the break is seen to raise breakChain by one,
        // zero escapeChain and reload chainTimer to 60.
        data->breakChain = 2;
        data->escapeChain = 4;
        data->chainTimer = 3;
        // A running attack timer, with the gem placed on the player, puts the gem within the
        // attack's reach.
        player->attackTimer = 30;
        const auto gem = Place<ClearVorl>(player->pos);
        // The effect count is taken first so that only the two effects this break adds are
        // examined.
        const size_t before = data->effectManage->effects.size();
        gem->CheckPlayerAttack();
        EXPECT_EQ(data->score, 1000 + c.points) << c.mode;
        EXPECT_EQ(data->breakChain, 3);
        EXPECT_EQ(data->escapeChain, 0);
        EXPECT_EQ(data->chainTimer, 60);
        ASSERT_EQ(data->effectManage->effects.size(), before + 2);
        const Effect* first = std::next(data->effectManage->effects.begin(), before)->get();
        const auto* shown = dynamic_cast<const ScoreEffect*>(first);
        ASSERT_NE(shown, nullptr) << "the factor comes first, then the burst";
        // The factor the ScoreEffect shows, times 40, must equal the points added to the score.
        EXPECT_EQ(static_cast<int64_t>(shown->multiplier) * 40, c.points);
    }
}

// Cases at exactly 40 pixels kill, and cases at 40.01 do not. Clear, red and blue gems spare the
// player once attackTimer reaches 10 (9 still kills), while yellow gems kill at 10 and at 60. Gems
// in state 0 or -1 never kill, and the green gem does not kill even at distance 0.
TEST_F(EnemyTest, ContactKillsWithinFortyPixelsUnlessTheGemSparesAnAttackingPlayer) {
    struct Case {
        int kind;
        double distance;
        int attackTimer;
        int state;
        bool kills;
    } const cases[] = {
        {0, 40.0, 0, 1, true},    {0, 40.01, 0, 1, false}, {0, 40.0, 9, 1, true},   {0, 40.0, 10, 1, false},
        {0, 0.0, 0, 0, false},    {0, 0.0, 0, -1, false},  {2, 40.0, 9, 1, true},   {2, 40.0, 10, 1, false},
        {3, 40.0, 9, 1, true},    {3, 40.0, 10, 1, false}, {1, 40.0, 10, 1, true},  {1, 40.0, 60, 2, true},
        {1, 40.01, 0, 1, false},  {1, 0.0, 0, 0, false},   {4, 0.0, 0, 1, false},
    };
    for (const Case& c : cases) {
        // Picks the one mode in which the factory makes each kind: red 1, blue 2, green 3, the
        // rest 0.
        data->mode = c.kind == 2 ? 1 : c.kind == 3 ? 2 : c.kind == 4 ? 3 : 0;
        const ZUV::shared_object<Enemy> gem = CreateEnemy(player, data, c.kind);
        ASSERT_TRUE(gem);
        player->pos = {300, 200, 0};
        // The gem is placed straight below the player at the case's distance, after creation, so
        // the spawn point plays no part.
        gem->pos = {PlayReal(300), PlayReal(200 + c.distance), PlayReal(0)};
        gem->state = c.state;
        player->attackTimer = c.attackTimer;
        // Alive is restored for every case, so a kill shows as alive dropping to 0.
        player->alive = 1;
        gem->CheckPlayerContact();
        EXPECT_EQ(player->alive == 0, c.kills) << KindOf(gem.get()) << " at " << c.distance << " timer "
                                                << c.attackTimer << " state " << c.state;
    }
}

// A gem is reached when its x is no greater than the wipe's x. Examples: 300 against 300 is
// reached, while 300.5 against 300 and 300 against 299 are not. Any wipe past 860 reaches every
// gem (2000 against 861), and 860 itself does not.
TEST_F(EnemyTest, TheWipeReachesAGemAtItsXAndEveryGemPast860) {
    struct Case {
        double gemX;
        int wipeX;
        bool reached;
    } const cases[] = {
        {300, 300, true}, {300.5, 300, false}, {300, 299, false}, {2000, 861, true}, {2000, 860, false},
        {-50, 0, true},
    };
    for (const Case& c : cases) {
        const auto gem = Place<ClearVorl>({PlayReal(c.gemX), PlayReal(100), PlayReal(0)});
        // Mode starts at 0 so that ending at the wipe's mode 2 shows the gem was reached.
        gem->mode = 0;
        gem->OnColourWipe(c.wipeX, 2);
        EXPECT_EQ(gem->mode == 2, c.reached) << c.gemX << " " << c.wipeX;
    }
}

}  // namespace
