/*
 * Tests the shared game state held in PublicData. A new PublicData starts with both gauge and
 * level pairs at gauge zero and level one, and every other field empty or zero. GaugeAt and
 * LevelAt, given the pair constants, hand back the named fields themselves. Dirty sets play fields
 * and kept fields to non-default values. ResetForPlay must then empty the enemy and effect lists,
 * reset only the play fields and keep the rest. It also needs both list holders set, and throws
 * nullptr_exception without them.
 */
#include "framework/public_data/public_data.h"

#include <gtest/gtest.h>

namespace {

// Fills every field ResetForPlay must leave alone, and every play field it must reset.
void Dirty(PublicData& data) {
    // Each value differs from its default, so a field that ResetForPlay leaves alone can be told
    // apart from one it resets.
    data.hiScore = 77;
    data.score = 123456;
    data.mode = 3;
    data.wipeRunning = data.passiveAttackRunning = data.modeResetRequest = 1;
    data.replayPlayback = data.demoPlay = 1;
    data.activeGauge = 9000;
    data.passiveGauge = 500;
    data.activeLevel = 12;
    data.passiveLevel = 34;
    data.chainTimer = data.breakChain = data.escapeChain = 5;
    data.scoreTable[47].score = 99;
    data.scoreTable[0].name[2].column = 4;
    data.seed = 8388606;
    data.version = 1020;
    data.demoIndex = 2;
    data.replayPath = "replay/a.rpy";
    data.lastName.assign(5, NameChar{3, 2, 0});
}

TEST(PublicDataTest, StartsWithBothGaugePairsAtGaugeZeroLevelOneAndEverythingElseEmptyOrZero) {
    PublicData data;
    EXPECT_EQ(data.activeGauge, 0);
    EXPECT_EQ(data.activeLevel, 1);
    EXPECT_EQ(data.passiveGauge, 0);
    EXPECT_EQ(data.passiveLevel, 1);
    // The checks compare addresses, so each accessor must return a reference to the matching named
    // field, not a copy of its value.
    EXPECT_EQ(&data.GaugeAt(PublicData::kActivePair), &data.activeGauge);
    EXPECT_EQ(&data.LevelAt(PublicData::kActivePair), &data.activeLevel);
    EXPECT_EQ(&data.GaugeAt(PublicData::kPassivePair), &data.passiveGauge);
    EXPECT_EQ(&data.LevelAt(PublicData::kPassivePair), &data.passiveLevel);
    // Summing the fields checks several of them in one expectation.
    EXPECT_EQ(data.chainTimer + data.breakChain + data.escapeChain, 0);
    EXPECT_EQ(data.hiScore + data.score + data.mode + data.seed + data.version + data.demoIndex, 0);
    EXPECT_EQ(data.wipeRunning + data.passiveAttackRunning + data.modeResetRequest + data.replayPlayback +
                  data.demoPlay,
              0);
    for (const ScoreRecord& record : data.scoreTable) {
        EXPECT_EQ(record.score + record.activeLevel + record.passiveLevel, 0);
        for (const NameChar& cell : record.name) EXPECT_EQ(cell, NameChar{});
    }
    EXPECT_FALSE(data.soundControl || data.enemyManage || data.effectManage || data.lastInput);
    EXPECT_TRUE(data.effectAnims.empty());
    EXPECT_TRUE(data.replayPath.empty());
    EXPECT_TRUE(data.lastName.empty());
    EXPECT_EQ(NameChar().column, 0);
}

TEST(PublicDataTest, ResetForPlayEmptiesBothListsAndResetsOnlyThePlayFields) {
    PublicData data;
    // Both managers must exist before ResetForPlay is called, because it clears their lists; the
    // last test shows the throw when they are missing.
    data.enemyManage = ZUV::shared_object<EnemyManage>(new EnemyManage);
    data.effectManage = ZUV::shared_object<EffectManage>(new EffectManage);
    data.enemyManage->enemies.resize(3);
    data.effectManage->effects.resize(2);
    Dirty(data);

    data.ResetForPlay();

    EXPECT_TRUE(data.enemyManage->enemies.empty());
    EXPECT_TRUE(data.effectManage->effects.empty());
    EXPECT_EQ(data.score, 0);
    EXPECT_EQ(data.mode, 0);
    EXPECT_EQ(data.wipeRunning + data.passiveAttackRunning + data.modeResetRequest, 0);
    EXPECT_EQ(data.activeGauge + data.passiveGauge, 0);
    EXPECT_EQ(data.activeLevel, 1);
    EXPECT_EQ(data.passiveLevel, 1);
    EXPECT_EQ(data.chainTimer + data.breakChain + data.escapeChain, 0);

    // From here on, each field must still hold exactly the value Dirty gave it.
    EXPECT_EQ(data.hiScore, 77);
    EXPECT_EQ(data.replayPlayback, 1);
    EXPECT_EQ(data.demoPlay, 1);
    EXPECT_EQ(data.scoreTable[47].score, 99);
    EXPECT_EQ(data.scoreTable[0].name[2].column, 4);
    EXPECT_EQ(data.seed, 8388606);
    EXPECT_EQ(data.version, 1020);
    EXPECT_EQ(data.demoIndex, 2);
    EXPECT_EQ(data.replayPath, "replay/a.rpy");
    EXPECT_EQ(data.lastName, std::vector<NameChar>(5, NameChar{3, 2, 0}));
}

TEST(PublicDataTest, ResetForPlayNeedsBothLists) {
    PublicData data;
    // With neither manager set, ResetForPlay throws.
    EXPECT_THROW(data.ResetForPlay(), ZUV::detail::nullptr_exception);
    data.enemyManage = ZUV::shared_object<EnemyManage>(new EnemyManage);
    // With only enemyManage set it still throws, so the effect manager is required as well.
    EXPECT_THROW(data.ResetForPlay(), ZUV::detail::nullptr_exception);
}

}  // namespace
