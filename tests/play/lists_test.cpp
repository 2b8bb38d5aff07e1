// The enemy and effect lists: the walks' order and removals (from the list and the registry alike), the
// notices passed on to every gem, and emptying at the start of a play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/clear_vorl.h"
#include "tests/play/play_fixture.h"
#include "tests/play/probe_gem.h"

namespace {

using play_test::PlayField;
using play_test::ProbeGem;

class ListsTest : public PlayField {
protected:
    // Makes a probe that appends its events to trace under name and lists it with
    // enemyManage->Add, which leaves it pending in the registry until the next registry.Update. It
    // returns the handle so a test can set the probe's flags or keep it alive.
    ZUV::shared_object<ProbeGem> Probe(const std::string& name) {
        ZUV::shared_object<ProbeGem> gem(new ProbeGem(&trace, name, player, data));
        data->enemyManage->Add(gem);
        return gem;
    }
    // Gives the names in the enemy list's own order. The reference dynamic_cast throws
    // std::bad_cast on any gem that is not a probe, so only call this while the list holds probes
    // alone.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const auto& gem : data->enemyManage->enemies) names.push_back(dynamic_cast<ProbeGem&>(*gem).name);
        return names;
    }
    // Names of the probes in a registry list.
    template <class Entries>
    static std::vector<std::string> Names(const Entries& entries) {
        std::vector<std::string> names;
        for (const auto& entry : entries) {
            // The pointer cast yields null for entries that are not probes, so those entries are
            // skipped rather than failing the test.
            if (const auto* probe = dynamic_cast<const ProbeGem*>(entry.get())) names.push_back(probe->name);
        }
        return names;
    }
    // Every probe writes here, so its order is the order in which the lists called the gems.
    std::vector<std::string> trace;
};

// The walks and notices must cope with empty lists and leave both lists empty.
TEST_F(ListsTest, EmptyListsDoNothing) {
    data->enemyManage->Update();
    data->enemyManage->NotifyColourWipe(1, 100);
    data->enemyManage->NotifyRing({0, 0, 0}, PlayReal(45.0));
    data->effectManage->Update();
    EXPECT_TRUE(data->enemyManage->enemies.empty());
    EXPECT_TRUE(data->effectManage->effects.empty());
}

// Every gem gets its contact test and then its attack test, dead ones included, before any
// removal. The removal is checked with two dead neighbours side by side (b and c) and a dead last
// entry (e).
TEST_F(ListsTest, TheWalkTestsEveryGemThenRemovesTheDeadFromListAndRegistryInOneGo) {
    const char* names[] = {"a", "b", "c", "d", "e"};
    const bool dead[] = {false, true, true, false, true};
    std::vector<ZUV::shared_object<ProbeGem>> gems;
    for (const char* name : names) gems.push_back(Probe(name));
    registry.Update();  // they join the registry
    EXPECT_EQ(registry.procList.size(), 5u);
    // Marks b, c and e dead through ProcObj's flag, which is the flag the removal reads.
    for (size_t i = 0; i < gems.size(); ++i) gems[i]->ProcObj::alive = dead[i] ? 0 : 1;
    // Drops the test's handles so the lists and the registry hold the only references.
    gems.clear();

    data->enemyManage->Update();
    EXPECT_EQ(trace, (std::vector<std::string>{"a contact", "a attack", "b contact", "b attack", "c contact",
                                               "c attack", "d contact", "d attack", "e contact", "e attack"}));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(Names(registry.drawList), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(Names(registry.procList), (std::vector<std::string>{"a", "d"}));
}

// A gem added and killed before any registry update is still pending, and the removal must clear
// it from the pending lists too.
TEST_F(ListsTest, RemovalTakesPendingEntriesOutOfTheRegistryToo) {
    const auto gem = Probe("new");
    gem->ProcObj::alive = 0;
    data->enemyManage->Update();
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(Names(registry.pendingDraw).empty());
    EXPECT_TRUE(Names(registry.pendingProc).empty());
    // A use count of 1 proves that no list or registry entry still references the gem.
    EXPECT_EQ(gem.use_count(), 1) << "only the test's handle is left";
}

// Each notice reaches a and then b before the next notice starts. The probe records the wipe as
// "wipe <second argument> to <first>".
TEST_F(ListsTest, NoticesReachEveryGemInOrderWithTheWipesArgumentsTurnedRound) {
    Probe("a");
    Probe("b");
    data->enemyManage->NotifyColourWipe(2, 340);
    data->enemyManage->NotifyRing({100, 0, 0}, PlayReal(45.0));
    data->enemyManage->NotifyRing({200, 0, 0}, PlayReal(150.0));
    EXPECT_EQ(trace, (std::vector<std::string>{"a wipe 340 to 2", "b wipe 340 to 2", "a ring 100 45", "b ring 100 45",
                                               "a ring 200 150", "b ring 200 150"}));
}

// The gem starts at x -39.5 and moves 2 left to -41.5, so its own Process counts an escape and
// clears alive. The enemy walk of the same frame still runs the attack test on it, and the
// attacking player breaks it.
TEST_F(ListsTest, AGemThatHasJustLeftCanStillBeBrokenAndScoredInThatFrame) {
    player->pos = {30, 100, 0};
    player->attackTimer = 30;
    const auto gem = Place<ClearVorl>({PlayReal(-39.5), PlayReal(100), PlayReal(0)});
    gem->velocity.x = -2;
    registry.Update();  // joins
    registry.Update();  // its Process: gone past -40, an escape
    EXPECT_EQ(gem->ProcObj::alive, 0);
    EXPECT_EQ(data->escapeChain, 1);
    data->enemyManage->Update();
    EXPECT_EQ(gem->state, 0) << "broken by the attack test of the same frame";
    EXPECT_EQ(data->escapeChain, 0) << "the break resets the escape chain after the escape counted";
    EXPECT_EQ(data->breakChain, 1);
    EXPECT_EQ(data->score, 40);
    EXPECT_TRUE(data->enemyManage->enemies.empty());
    EXPECT_EQ(data->effectManage->effects.size(), 2u);
}

// registry.Clear leaves the enemy and effect lists alone. Only ResetForPlay releases their
// objects, and every destructor already sees an empty enemy list.
TEST_F(ListsTest, AFinishedPlaysObjectsStayListedUntilTheNextPlaysResetReleasesThemFrontToBack) {
    std::vector<std::string> released;
    for (const char* name : {"a", "b", "c"}) {
        // released is captured by reference, which is sound because every call happens inside
        // ResetForPlay, within this test.
        Probe(name)->onDestroy = [this, &released, name] {
            released.push_back(std::string(name) + " sees " + std::to_string(data->enemyManage->enemies.size()));
        };
    }
    AddNewEffect(data, {0, 0, 0}, EffectKind::Score);
    registry.Clear();  // the play scene ends
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(data->enemyManage->enemies.size(), 3u);
    EXPECT_EQ(data->effectManage->effects.size(), 1u);
    data->ResetForPlay();
    EXPECT_EQ(released, (std::vector<std::string>{"a sees 0", "b sees 0", "c sees 0"}));
    EXPECT_TRUE(data->effectManage->effects.empty());
}

}  // namespace
