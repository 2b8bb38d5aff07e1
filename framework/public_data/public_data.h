// The state the scenes and the objects of the field share: the play's score, mode, gauges and levels, the
// flags that pass events between the play's parts, the resources loaded at start-up, the enemy and effect
// lists, the high-score table, and what one scene leaves for the next. One object lives for the whole run;
// drawing contexts keep the address of its image map, so it never moves and is never copied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/animation.h"
#include "framework/graph_handle_map.h"
#include "framework/input.h"
#include "framework/public_data/name_char.h"
#include "framework/public_data/score_record.h"
#include "framework/shared_object.h"
#include "framework/sound_control.h"
#include "play/effect_manage.h"
#include "play/enemy_manage.h"

class PublicData {
public:
    static constexpr int kScoreTableSize = 48;
    static constexpr int kActivePair = 0;
    static constexpr int kPassivePair = 1;
    // Where the start-up's effect animations sit in effectAnims.
    static constexpr int kBreakEffectAnim = 0;
    static constexpr int kActiveAttackEffectAnim = 1;
    static constexpr int kLaserEffectAnim = 2;

    PublicData() = default;
    PublicData(const PublicData&) = delete;
    PublicData& operator=(const PublicData&) = delete;

    // The start of every play: mode, score, the play flags, both gauge pairs and the chain counters, and
    // the previous play's gems and effects released. Nothing else is touched.
    void ResetForPlay();

    // The gauge pairs by index: 0 the active pair, 1 the passive one.
    int32_t& GaugeAt(int pair) { return pair == kActivePair ? activeGauge : passiveGauge; }
    int32_t& LevelAt(int pair) { return pair == kActivePair ? activeLevel : passiveLevel; }

    // The fields are destroyed in the reverse of this order: the effect list goes before the enemy list,
    // and the sound control last.
    int64_t hiScore = 0;
    int64_t score = 0;
    int32_t mode = 0;  // 0 to 3
    uint8_t wipeRunning = 0;
    uint8_t passiveAttackRunning = 0;
    uint8_t modeResetRequest = 0;
    uint8_t replayPlayback = 0;
    uint8_t demoPlay = 0;
    ZUV::shared_object<ZUV::SoundControl> soundControl;
    GraphHandleMap graphHandleMap;
    std::vector<Animation> effectAnims;
    ZUV::shared_object<EnemyManage> enemyManage;
    ZUV::shared_object<EffectManage> effectManage;
    int32_t activeGauge = 0;
    int32_t activeLevel = 1;
    int32_t passiveGauge = 0;
    int32_t passiveLevel = 1;
    int32_t chainTimer = 0;
    int32_t breakChain = 0;
    int32_t escapeChain = 0;
    ScoreRecord scoreTable[kScoreTableSize];  // entry 0 the best
    int32_t seed = 0;
    int32_t version = 0;
    int32_t demoIndex = 0;  // 0 to 2
    ZUV::shared_object<ZUV::Input> lastInput;
    std::string replayPath;
    std::vector<NameChar> lastName;
};
