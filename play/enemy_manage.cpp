/*
 * Runs the gem list: Add and Remove keep list and registry in step, Update tests each gem against
 * the player and sweeps out the dead, and the notify calls pass the wipe and the rings to every
 * gem.
 */
#include "play/enemy_manage.h"

#include "play/enemy.h"

void EnemyManage::Add(const ZUV::shared_object<Enemy>& enemy) { AddToField(enemies, enemy); }

FieldList<Enemy>::iterator EnemyManage::Remove(FieldList<Enemy>::iterator at) { return RemoveFromField(enemies, at); }

void EnemyManage::Update() {
    for (auto at = enemies.begin(); at != enemies.end();) {
        Enemy& enemy = **at;
        enemy.CheckPlayerContact();
        // The result is ignored: a gem broken here stays listed until its own Process reports it
        // dead.
        enemy.CheckPlayerAttack();
        if (enemy.ProcObj::alive == 0) {
            at = Remove(at);
        } else {
            ++at;
        }
    }
}

void EnemyManage::NotifyColourWipe(int newMode, PlayReal wipeX) {
    for (const ZUV::shared_object<Enemy>& enemy : enemies) enemy->OnColourWipe(wipeX, newMode);
}

void EnemyManage::NotifyRing(const PlayPoint& centre, PlayReal radius) {
    for (const ZUV::shared_object<Enemy>& enemy : enemies) enemy->CheckRing(centre, radius);
}

void EnemyManage::Clear() { ClearField(enemies); }
