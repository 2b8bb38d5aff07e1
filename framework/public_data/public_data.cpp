/*
 * Restores the per-play state: the levels go to 1, the score, gauges, chains and flags go to 0,
 * and the enemy and effect lists are emptied.
 */
#include "framework/public_data/public_data.h"

void PublicData::ResetForPlay() {
    mode = 0;
    score = 0;
    wipeRunning = 0;
    passiveAttackRunning = 0;
    modeResetRequest = 0;
    enemyManage->Clear();
    effectManage->Clear();
    activeLevel = 1;
    passiveLevel = 1;
    activeGauge = 0;
    passiveGauge = 0;
    chainTimer = 0;
    breakChain = 0;
    escapeChain = 0;
}
